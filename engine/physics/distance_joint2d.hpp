#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// Keeps the anchors at a distance; with maxDistanceOnly they may come closer (a rope).
class DistanceJoint2D : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  void distance(float value);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void autoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void maxDistanceOnly(bool on);

 protected:
  b2Joint* create(b2World& world, b2Body& a, b2Body& b) override;

 private:
  friend struct PhysicsFields;
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
