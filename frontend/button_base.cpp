/*
 * Connects clicks on the object's Button to OnClick; an object without a Button gets no listener.
 */
#include "frontend/button_base.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/ui/button.hpp"

SPLASH_COMPONENT(ButtonBase);

void ButtonBase::start() {
  if (auto* button = getComponent<engine::Button>())
    button->onClick.add(this, &ButtonBase::OnClick);
}
