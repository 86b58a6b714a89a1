#pragma once

#include <functional>
#include <optional>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/object/transform_watch.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/physics_records.hpp"
#include "engine/physics/sim_records.hpp"
#include "engine/runtime/subsystem.hpp"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;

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

  // Each makes the component's record; the component keeps the handle.
  SimHandle add(Rigidbody2D& body);
  SimHandle add(Collider2D& collider);
  SimHandle add(Joint2D& joint);
  void remove(Rigidbody2D& body);
  void remove(Collider2D& collider);
  void remove(Joint2D& joint);

  // The record a handle names; nullptr for a stale or empty handle.
  const BodyRecord* bodyRecord(SimHandle body) const { return bodyRecords_.find(body); }
  const ColliderRecord* colliderRecord(SimHandle collider) const {
    return colliderRecords_.find(collider);
  }
  const JointRecord* jointRecord(SimHandle joint) const { return jointRecords_.find(joint); }
  // A shape field of the collider changed: its shapes are made again at the next sync.
  void reshape(SimHandle collider);
  // Pushes the body at once, or once its simulated body exists and its mass is settled.
  void push(SimHandle body, const PendingPush& push);
  // The joint's settings changed: its simulated joint is made again at the next sync.
  void rebuildJoint(SimHandle joint);
  // The joint was given a connected body (or none).
  void jointConnected(SimHandle joint, bool toBody);

  // Brings the simulation up to date with the objects (before each step and each query).
  // Skipped when nothing can have changed since it last matched: no physics object's pose
  // (or a parent's) moved, the scenes did not change, and no component reported new settings.
  // After moves alone it looks only at the moved objects and what is under them.
  void sync();
  // How many syncs had to look at every physics object (tests, statistics).
  std::uint64_t fullSyncs() const { return fullSyncs_; }
  // Physics components call this when a setting changes that the next sync must apply.
  static void settingsChanged();
  // Colliders under a world point, nearest to the viewer first.
  std::vector<Collider2D*> overlapPoint(Vec2 point, bool hitTriggers);
  std::optional<RaycastHit2D> linecast(Vec2 from, Vec2 to, bool hitTriggers);
  // Many short casts inside one area (a particle system's paths in one step): the shapes
  // there are gathered once (gatherArea), and each cast tries only those whose box its
  // segment's box meets. A cast answers what linecast would while the world stays as it was
  // when the area was gathered; a segment outside the area is cast through the whole world.
  class AreaCasts {
   public:
    std::optional<RaycastHit2D> linecast(Vec2 from, Vec2 to) const;

   private:
    friend class PhysicsWorld;
    struct Candidate {
      b2Fixture* fixture = nullptr;
      int child = 0;
      Collider2D* collider = nullptr;
      Vec2 min, max;  // the shape's box in the broad phase
    };
    std::vector<Candidate> candidates_;
    // A grid over the area: the candidates each cell's box meets (cellStart_[c] up to
    // cellStart_[c + 1] in cellMembers_), so a short segment tries only the shapes near it.
    static constexpr int kCells = 8;
    std::vector<std::uint32_t> cellStart_, cellMembers_, cellFill_;
    Vec2 cellSize_;
    void cellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const;
    Vec2 min_, max_;
    bool triggers_ = false;
    // The world as gathered; once it changed, the casts go through the whole world again.
    std::uint64_t changes_ = 0;
    std::uint64_t revision_ = 0;
  };
  void gatherArea(Vec2 min, Vec2 max, bool hitTriggers, AreaCasts& into);

  void fixedStep(float dt) override;
  void reset() override;

  // Other side of the world connection for joints without a connected body.
  b2Body& ground() { return *ground_; }
  // The surface of a body or a collider changed: the simulated shapes take it over, and so do
  // the contacts in progress.
  void materialChanged(Rigidbody2D& body);
  void materialChanged(Collider2D& collider);
  // 1 / the last step's length, for the joints' reactions (0 before the first step).
  float lastStepInvDt() const { return lastInvDt_; }
  // For tools that study the simulation: called right before each Box2D step, with the world
  // exactly as Box2D is about to step it (the objects' moves already applied), and right after
  // it, with the world as Box2D left it (before the poses go back to the objects). Empty: none.
  enum class StepMoment { before, after };
  void observeSteps(std::function<void(const b2World&, StepMoment)> observer) {
    stepObserver_ = std::move(observer);
  }

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;

  bool wanted(const Rigidbody2D& body) const;
  bool wanted(const Collider2D& collider) const;
  // The collider a line cast may hit through this fixture (null: the cast passes it).
  Collider2D* castTarget(b2Fixture& fixture, bool hitTriggers) const;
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
  void refreshMaterial(Collider2D& collider);
  void wakeTouching(b2Body& body);
  static void jointGone(b2Joint* joint);
  static void fixtureGone(b2Fixture* fixture);
  void makeWorld();

  // Before the contact tracker, which keeps the colliders' listener lists in their records.
  SimRecords<BodyRecord> bodyRecords_;
  SimRecords<ColliderRecord> colliderRecords_;
  SimRecords<JointRecord> jointRecords_;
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
  BodyRecord& recordOf(const Rigidbody2D& body);
  ColliderRecord& recordOf(const Collider2D& collider);
  JointRecord& recordOf(const Joint2D& joint);
  // Gives a body whose shapes changed its mass again.
  static void settleMass(BodyRecord& record);
  struct Break;
  std::vector<Break> breaks_;
  float lastInvDt_ = 0;
  std::function<void(const b2World&, StepMoment)> stepObserver_;
  bool syncing_ = false;
  std::uint64_t fullSyncs_ = 0;
  // Counts what can move shapes: steps, syncs that did anything, resets.
  std::uint64_t changes_ = 1;
  // The poses of the physics objects and their parents: only their changes need a sync.
  TransformWatch followed_{TransformWatch::Counts::changes, true};
  // What the physics world knows of the objects, made again when components come or go or
  // the scenes change (index): the physics objects' poses watched (followed_); the physics
  // components at or under each object (indices into the lists above), so a sync after moves alone
  // visits the moved objects and what is under them with one look-up each; and bodies_ with parents
  // before children, the write-back's order.
  std::uint64_t indexedRevision_ = 0;
  bool indexStale_ = true;
  struct Parts {
    std::vector<std::size_t> bodies, colliders, joints;
  };
  std::unordered_map<const GameObject*, Parts> partsOf_;
  std::vector<Rigidbody2D*> byDepth_;
  void index();
  std::vector<Transform*> moved_;
  std::vector<std::size_t> movedBodies_, movedColliders_, movedJoints_;
  void gatherParts(const GameObject& object);
  void syncMoved();
  // followed_.lastChange(), HierarchyRevision and settings when the simulation last matched
  // the objects.
  std::uint64_t matchedChange_ = 0;
  std::uint64_t matchedRevision_ = 0;  // no revision is 0: not matched yet
  std::uint64_t matchedSettings_ = 0;
  std::uint64_t matchedSwitches_ = 0;
  static std::uint64_t settingsRevision_;
  void noteMatched();
  void syncAll();
};

}  // namespace engine
