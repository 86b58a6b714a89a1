#pragma once

#include <optional>

#include <memory>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/runtime/subsystem.hpp"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class Joint2D;
class Rigidbody2D;

// Owns the Box2D world and keeps it in step with the physics components: before each step it
// makes, moves and removes bodies, shapes and joints to match the objects; after it, it writes
// the bodies' poses back to the transforms, breaks overloaded joints and delivers the events.
class PhysicsWorld final : public Subsystem {
 public:
  // Made on first use and registered with the runtime; never freed, so components freed during
  // shutdown still find it.
  static PhysicsWorld& instance();

  b2World& world() { return *world_; }
  Vec2 gravity() const { return gravity_; }
  bool queriesHitTriggers = true;
  void gravity(Vec2 value);

  void add(Rigidbody2D& body);
  void add(Collider2D& collider);
  void add(Joint2D& joint);
  void remove(Rigidbody2D& body);
  void remove(Collider2D& collider);
  void remove(Joint2D& joint);

  // Brings the simulation up to date with the objects (also before queries).
  void sync();
  // Colliders under a world point, nearest to the viewer first.
  std::vector<Collider2D*> overlapPoint(Vec2 point, bool hitTriggers);
  std::optional<RaycastHit2D> linecast(Vec2 from, Vec2 to, bool hitTriggers);
  // The same against the simulation as it stands, for a batch of queries after one sync().
  std::optional<RaycastHit2D> linecastAsIs(Vec2 from, Vec2 to, bool hitTriggers);

  void fixedStep(float dt) override;
  void reset() override;

  // Other side of the world connection for joints without a connected body.
  b2Body& ground() { return *ground_; }
  // The surface of a body changed: its colliders take it over.
  void materialChanged(Rigidbody2D& body);

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;

  bool wanted(const Rigidbody2D& body) const;
  bool wanted(const Collider2D& collider) const;
  void syncBody(Rigidbody2D& body);
  void syncCollider(Collider2D& collider);
  void syncJoint(Joint2D& joint);
  void createBody(Rigidbody2D& body);
  void dropBody(Rigidbody2D& body);
  void dropShapes(Collider2D& collider);
  void dropJoint(Joint2D& joint);
  void buildShapes(Collider2D& collider, b2Body& host);
  void writeBack();
  void checkJointBreaks(float dt);
  void deliverJointBreaks();
  void forgetSimulation();
  void makeOwnBody(Collider2D& collider);
  void removeFixtures(Collider2D& collider);
  void wakeTouching(b2Body& body);
  static void jointGone(b2Joint* joint);
  static void fixtureGone(b2Fixture* fixture);
  void makeWorld();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactTracker> contacts_;
  class Goodbyes;
  std::unique_ptr<Goodbyes> goodbyes_;
  b2Body* ground_ = nullptr;
  Vec2 gravity_{0, -9.81f};

  // Registration order is the order of making bodies, which keeps runs identical.
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  struct Break;
  std::vector<Break> breaks_;
  bool syncing_ = false;
};

}  // namespace engine
