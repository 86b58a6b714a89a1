#pragma once

#include <optional>

#include "core/display/sprite_cycle.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// Drives a strip from a target's position (the main camera unless told otherwise): the strip
// scrolls by factor.x of the target's x and the object rises by factor.y of its y.
class SpriteCycleParallax : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target = {};
  engine::Vec2 factor = {};
  engine::Ref<SpriteCycle> spriteCicle = {};

  void awake() override;
  void start() override;
  void update() override;

 private:
  // The scroll last given to the strip: it is laid out again only when the target moved.
  std::optional<float> scrolled_;
};
