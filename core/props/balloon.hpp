#pragma once

#include "engine/object/behaviour.hpp"

// A balloon: a tap pops it (the tap dispatcher plays its sound), and so does a thorn.
class Balloon : public engine::Behaviour {
 public:
  void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
