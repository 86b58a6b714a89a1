#pragma once

#include "engine/object/behaviour.hpp"

// A pane that shatters (is removed) when something hits it hard enough.
class Glass : public engine::Behaviour {
 public:
  float brokenForce = 60;  // normal impulse of the first contact point

  void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
