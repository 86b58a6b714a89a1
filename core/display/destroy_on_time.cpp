/*
 * Starts a single timer at start that destroys the whole object, not just this component, on the
 * clock inDependenceTimeScale selects.
 */
#include "core/display/destroy_on_time.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

SPLASH_COMPONENT(DestroyOnTime)
    .field("time", &DestroyOnTime::time)
    .field("inDependenceTimeScale", &DestroyOnTime::inDependenceTimeScale);

void DestroyOnTime::start() {
  after(
      time, [this] { engine::destroy(gameObject()); },
      inDependenceTimeScale ? engine::TimeKind::Real : engine::TimeKind::Game);
}
