#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// Keeps its object at a target's position plus an offset, after everything else has moved.
class Follow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target = {};
  engine::Vec3 offset = {};

  void lateUpdate() override;
};
