#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"

namespace engine {
class Text;
}

// The try-again overlay of a dead end: counts "3", "2", "1" a second of game time apart, then
// reloads the level. It starts whenever its object is switched on.
class FailToTry : public engine::Behaviour {
 public:
  static constexpr float kStep = 1.0f;

  engine::Ref<engine::Text> txt = {};

  void onEnable() override;

 private:
  engine::Routine countdown();
};
