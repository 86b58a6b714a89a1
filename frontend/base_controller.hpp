#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// Shared start of every scene controller: makes the run's persistent object once and starts or
// stops the background music by the player's switch.
class BaseController : public engine::Behaviour {
 public:
  engine::TemplateRef DontDestroy = {};
  static inline engine::Ref<engine::GameObject> dontDestroyInstance = {};
  bool enableSound = true;

  // Subclasses extending it run this first.
  void awake() override;
};
