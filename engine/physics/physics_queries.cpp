// Questions about the world: what lies under a point, what a segment meets.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 point, bool hitTriggers) {
  sync();
  struct Query final : b2QueryCallback {
    b2Vec2 at;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* fixture) override {
      if (!fixture->TestPoint(at)) return true;
      auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
      return true;
    }
  } query;
  query.at = engine::toB2(point);
  b2AABB box;
  box.lowerBound = query.at - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = query.at + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> hits;
  for (Collider2D* c : query.hits)
    if (wanted(*c) && (hitTriggers || !c->isTrigger())) hits.push_back(c);
  // The broad phase's order depends on its tree; a fixed rule makes the answer stable.
  std::sort(hits.begin(), hits.end(), [](Collider2D* x, Collider2D* y) {
    float zx = x->transform().position().z, zy = y->transform().position().z;
    if (zx != zy) return zx < zy;
    return x->instanceId() > y->instanceId();
  });
  return hits;
}

Collider2D* PhysicsWorld::castTarget(b2Fixture& fixture, bool hitTriggers) const {
  // Triggers are sensors: the cheap test first, the collider's own after.
  if (!hitTriggers && fixture.IsSensor()) return nullptr;
  auto* c = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
  if (!c || !wanted(*c) || (!hitTriggers && c->isTrigger())) return nullptr;
  return c;
}

std::optional<RaycastHit2D> PhysicsWorld::linecast(Vec2 from, Vec2 to, bool hitTriggers) {
  sync();
  if ((to - from).sqrLength() < 1e-12f) return std::nullopt;
  struct Cast final : b2RayCastCallback {
    PhysicsWorld* world = nullptr;
    bool triggers = false;
    std::optional<RaycastHit2D> best;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = world->castTarget(*fixture, triggers);
      if (!c) return -1;  // ignore it
      best = RaycastHit2D{c, toVec(point), toVec(normal), fraction};
      return fraction;  // only nearer hits from now on
    }
  } cast;
  cast.world = this;
  cast.triggers = hitTriggers;
  world_->RayCast(&cast, toB2(from), toB2(to));
  return cast.best;
}

}  // namespace engine
