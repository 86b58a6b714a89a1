/*
 * Adds speed times the frame's delta on each update: 90 degrees per second turns 1.5 degrees in a
 * 1/60 s frame.
 */
#include "core/c_rotate.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"

SPLASH_COMPONENT(CRotate)
    .field("speed", &CRotate::speed)
    .field("useUnscaledTime", &CRotate::useUnscaledTime);

void CRotate::update() {
  float dt = useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  transform().rotate(speed * dt);
}
