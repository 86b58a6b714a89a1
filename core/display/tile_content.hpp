#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"

// A sprite that fills its parent's sprite, inset by offset, drawn just above it.
class TileContent : public engine::Behaviour {
 public:
  engine::Vec2 offset = {0.2f, 0.2f};

  void start() override;
};
