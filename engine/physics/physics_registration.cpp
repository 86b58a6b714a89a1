// Scene-file names of the physics components and their fields.
#include "engine/io/component_registry.hpp"
#include "engine/io/ref_codec.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/distance_joint2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics_codecs.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/spring_joint2d.hpp"

namespace engine {

// The entries point straight at the data members, so a value from a scene file reaches the field
// without passing through a setter. Checks that a setter makes have to be repeated after loading,
// as is done for the mass below.
struct PhysicsFields {
  // Adds the fields shared by the colliders and hands the builder back, so the caller can chain
  // the fields of its own type after them. T has to derive from Collider2D for these member
  // pointers to fit.
  template <class T>
  static TypeBuilder<T> collider(TypeBuilder<T> t) {
    return t.field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("sharedMaterial", &Collider2D::sharedMaterial_);
  }

  // Works like collider(), but takes members of AnchoredJoint2D as well as Joint2D, so a joint
  // type without anchors cannot be passed through it.
  template <class T>
  static TypeBuilder<T> joint(TypeBuilder<T> t) {
    return t.field("connectedBody", &Joint2D::connectedBody_)
        .field("enableCollision", &Joint2D::enableCollision_)
        .field("breakForce", &Joint2D::breakForce_)
        .field("breakTorque", &Joint2D::breakTorque_)
        .field("anchor", &AnchoredJoint2D::anchor_)
        .field("connectedAnchor", &AnchoredJoint2D::connectedAnchor_)
        .field("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConfigureConnectedAnchor_);
  }

  static bool declare() {
    auto& r = ComponentRegistry::instance();
    // A level moves a few dozen bodies; a thousand still steps in real time.
    r.add<Rigidbody2D>("Rigidbody2D")
        .perSceneLimit(1000)
        .field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("drag", &Rigidbody2D::drag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("simulated", &Rigidbody2D::simulated_)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .field("velocity", &Rigidbody2D::velocity_)
        .field("angularVelocity", &Rigidbody2D::angularVelocity_)
        .field("sharedMaterial", &Rigidbody2D::sharedMaterial_)
        .afterLoad([](Rigidbody2D& rb) {
          // Negated instead of written as mass_ < 0.0001f so that NaN is caught too, since
          // comparing NaN gives false. Masses of 0, -2 and NaN go to the setter; 0.0001 and 1 stay
          // as loaded.
          if (!(rb.mass_ >= 0.0001f)) rb.mass(rb.mass_);  // logs and keeps a usable mass
        });
    collider(r.add<BoxCollider2D>("BoxCollider2D")).field("size", &BoxCollider2D::size_);
    collider(r.add<CircleCollider2D>("CircleCollider2D"))
        .field("radius", &CircleCollider2D::radius_);
    collider(r.add<CapsuleCollider2D>("CapsuleCollider2D"))
        .field("size", &CapsuleCollider2D::size_)
        .field("direction", &CapsuleCollider2D::direction_);
    collider(r.add<PolygonCollider2D>("PolygonCollider2D"))
        .field("points", &PolygonCollider2D::points_);
    collider(r.add<EdgeCollider2D>("EdgeCollider2D")).field("points", &EdgeCollider2D::points_);
    // The motor speed is in degrees per second and the limits are in degrees. Both are stored
    // apart from their use switches.
    joint(r.add<HingeJoint2D>("HingeJoint2D"))
        .field("useMotor", &HingeJoint2D::useMotor_)
        .field("motor", &HingeJoint2D::motor_)
        .field("useLimits", &HingeJoint2D::useLimits_)
        .field("limits", &HingeJoint2D::limits_);
    joint(r.add<SpringJoint2D>("SpringJoint2D"))
        .field("distance", &SpringJoint2D::distance_)
        .field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_)
        .field("frequency", &SpringJoint2D::frequency_)
        .field("dampingRatio", &SpringJoint2D::dampingRatio_);
    joint(r.add<DistanceJoint2D>("DistanceJoint2D"))
        .field("distance", &DistanceJoint2D::distance_)
        .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_)
        .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
    joint(r.add<FixedJoint2D>("FixedJoint2D"))
        .field("frequency", &FixedJoint2D::frequency_)
        .field("dampingRatio", &FixedJoint2D::dampingRatio_);
    return true;
  }
};

namespace {
// Initialising this constant is what runs declare() at start-up, which is why it returns a value.
// The order between source files is not fixed, so another file's static initialiser cannot count
// on these types being registered.
[[maybe_unused]] const bool declared = PhysicsFields::declare();
}

}  // namespace engine
