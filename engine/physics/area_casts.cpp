// Many short casts inside one area (a particle system's paths in one step) against the
// shapes gathered there once, on a grid.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/object/hierarchy_revision.hpp"
#include "engine/physics/b2_convert.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void PhysicsWorld::gatherArea(Vec2 min, Vec2 max, bool hitTriggers, AreaCasts& into) {
  sync();
  into.candidates_.clear();
  into.min_ = min;
  into.max_ = max;
  into.triggers_ = hitTriggers;
  into.changes_ = changes_;
  into.revision_ = HierarchyRevision::current();
  // The broad phase itself, not QueryAABB: a chain's pieces are one fixture, told apart by
  // their child index.
  struct Gather {
    PhysicsWorld& world;
    const b2BroadPhase& broadPhase;
    AreaCasts& into;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      Collider2D* collider = world.castTarget(*proxy->fixture, into.triggers_);
      if (!collider) return true;
      const b2AABB& box = broadPhase.GetFatAABB(proxyId);
      into.candidates_.push_back({proxy->fixture, proxy->childIndex, collider,
                                  toVec(box.lowerBound), toVec(box.upperBound)});
      return true;
    }
  };
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  Gather gather{*this, broadPhase, into};
  b2AABB area;
  area.lowerBound = toB2(min);
  area.upperBound = toB2(max);
  broadPhase.Query(&gather, area);

  constexpr int n = AreaCasts::kCells;
  into.cellSize_ = {std::max((max.x - min.x) / n, 1e-6f), std::max((max.y - min.y) / n, 1e-6f)};
  into.cellStart_.assign(n * n + 1, 0);
  auto eachCell = [&](const AreaCasts::Candidate& candidate, auto&& visit) {
    int x0, y0, x1, y1;
    into.cellRange(candidate.min, candidate.max, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        visit(static_cast<std::size_t>(y * n + x));
  };
  for (const auto& candidate : into.candidates_)
    eachCell(candidate, [&](std::size_t cell) { ++into.cellStart_[cell + 1]; });
  for (std::size_t c = 1; c < into.cellStart_.size(); ++c)
    into.cellStart_[c] += into.cellStart_[c - 1];
  into.cellMembers_.assign(into.cellStart_.back(), 0);
  std::vector<std::uint32_t>& filled = into.cellFill_;
  filled.assign(into.cellStart_.begin(), into.cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < into.candidates_.size(); ++i)
    eachCell(into.candidates_[i], [&](std::size_t cell) { into.cellMembers_[filled[cell]++] = i; });
}

void PhysicsWorld::AreaCasts::cellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1,
                                        int& y1) const {
  // Clamped first, so the cut towards zero is the floor and never out of range; a position
  // that is not a number (an endless area) counts as the first cell.
  auto cell = [](float v, float origin, float size) {
    float c = (v - origin) / size;
    if (!(c >= 0)) return 0;
    return static_cast<int>(std::min(c, kCells - 1.0f));
  };
  x0 = cell(lo.x, min_.x, cellSize_.x);
  x1 = cell(hi.x, min_.x, cellSize_.x);
  y0 = cell(lo.y, min_.y, cellSize_.y);
  y1 = cell(hi.y, min_.y, cellSize_.y);
}

std::optional<RaycastHit2D> PhysicsWorld::AreaCasts::linecast(Vec2 from, Vec2 to) const {
  Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
  Vec2 hi{std::max(from.x, to.x), std::max(from.y, to.y)};
  PhysicsWorld& world = PhysicsWorld::instance();
  // Written so that a point that is not a number counts as outside.
  bool inside = lo.x >= min_.x && lo.y >= min_.y && hi.x <= max_.x && hi.y <= max_.y;
  if (!inside || changes_ != world.changes_ || revision_ != HierarchyRevision::current())
    return world.linecast(from, to, triggers_);
  if ((to - from).sqrLength() < 1e-12f) return std::nullopt;
  // As Box2D's own cast: each hit shortens the segment, so only nearer hits follow, and the
  // point is worked out from the fraction the same way.
  b2RayCastInput input;
  input.p1 = toB2(from);
  input.p2 = toB2(to);
  input.maxFraction = 1;
  std::optional<RaycastHit2D> best;
  int x0, y0, x1, y1;
  cellRange(lo, hi, x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto cell = static_cast<std::size_t>(y * kCells + x);
      // A candidate in several of these cells is tried again; it answers the same.
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Candidate& candidate = candidates_[cellMembers_[k]];
        if (hi.x < candidate.min.x || hi.y < candidate.min.y || lo.x > candidate.max.x ||
            lo.y > candidate.max.y)
          continue;
        b2RayCastOutput out;
        if (!candidate.fixture->RayCast(&out, input, candidate.child)) continue;
        float fraction = out.fraction;
        b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        best = RaycastHit2D{candidate.collider, toVec(point), toVec(out.normal), fraction};
        input.maxFraction = fraction;
      }
    }
  return best;
}

}  // namespace engine
