#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// Holds the two bodies in the relative pose they had when the joint was made; a frequency
// above 0 makes the hold springy.
class FixedJoint2D : public AnchoredJoint2D {
 public:
  float frequency() const { return frequency_; }
  void frequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void dampingRatio(float ratio);

 protected:
  b2Joint* create(b2World& world, b2Body& a, b2Body& b) override;

 private:
  friend struct PhysicsFields;
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace engine
