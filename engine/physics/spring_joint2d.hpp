#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// A spring between the anchors with a rest distance; frequency 0 makes it rigid.
class SpringJoint2D : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  void distance(float value);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void autoConfigureDistance(bool on);
  float frequency() const { return frequency_; }
  void frequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void dampingRatio(float ratio);

 protected:
  b2Joint* create(b2World& world, b2Body& a, b2Body& b) override;

 private:
  friend struct PhysicsFields;
  float distance_ = 0.005f;
  bool autoConfigureDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
