#pragma once

#include "engine/physics/joint2d.hpp"

namespace engine {

// A pin: both anchors stay together, the bodies turn freely within the limits. Angles are
// in degrees: the own body's turn relative to the connected one since the joint was made.
class HingeJoint2D : public AnchoredJoint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void motor(JointMotor2D value);
  bool useLimits() const { return useLimits_; }
  void useLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void limits(JointAngleLimits2D value);

  float jointAngle() const;
  float jointSpeed() const;

 protected:
  b2Joint* create(b2World& world, b2Body& a, b2Body& b) override;

 private:
  friend struct PhysicsFields;
  void applyLive();
  bool useMotor_ = false;
  JointMotor2D motor_{};
  bool useLimits_ = false;
  JointAngleLimits2D limits_{};
};

}  // namespace engine
