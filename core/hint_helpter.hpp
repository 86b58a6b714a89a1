#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// The level's hint engine. For now it only restarts the level in hint mode; playback and the
// tap filter come with the hints.
class HintHelpter : public engine::Behaviour {
 public:
  static inline bool reloadFromHintClick = false;
  bool isInHint = false;

  void onHint();
  // Whether obj is the object the current hint step shows (no playback yet: none is).
  bool check(engine::GameObject* obj);
};
