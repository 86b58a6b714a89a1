#include "frontend/ui_rotate.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/time/time.hpp"

SPLASH_COMPONENT(UIRotate).field("speed", &UIRotate::speed);

void UIRotate::awake() {
  rect = getComponent<engine::RectTransform>();
}

void UIRotate::update() {
  // Real frame time: spinners sit in dialogs, which hold game time still.
  if (engine::RectTransform* r = rect.get())
    r->transform().rotate(speed * engine::Time::unscaledDeltaTime());
}
