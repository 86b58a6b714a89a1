/*
 * Turns a collider's local shapes into Box2D fixtures in the frame of the body they ride on. A
 * ShapePlacement carries the collider's offset, rotation and scale, and buildFixtures passes each
 * point through it before testing the size, so the limits hold for scaled shapes. placementOf
 * records the poses such a placement depends on and placementIs compares them later, so the two
 * must walk the hierarchy in step. convexPieces works apart from a body, cutting an outline into
 * polygons that Box2D can take.
 */
#include "engine/physics/shape_builder.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/b2_convert.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

// Box2D merges points closer than half its slop and needs some area to compute a mass.
constexpr float kMinPointGap = b2_linearSlop;
constexpr float kMinArea = 1e-5f;

// Positive when b points counter-clockwise from a, zero when they are parallel; the winding and
// corner tests below rest on this sign.
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise outlines: the unit square (0,0), (1,0), (1,1),
// (0,1) adds up 0 + 1 + 1 + 0 and gives 1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    a += cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Gaps are measured between neighbours, including last to first. The area's sign is ignored,
// because a mirroring scale reverses the winding and b2PolygonShape::Set orders the points itself.
bool fitsSimulation(const std::vector<Vec2>& p) {
  if (p.size() < 3 || p.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (Vec2::distance(p[i], p[(i + 1) % p.size()]) < kMinPointGap) return false;
  return std::abs(signedArea(p)) > kMinArea;
}

// Needs counter-clockwise points, where a right turn gives a negative cross product. Flat corners
// pass.
bool isConvex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (cross(b - a, c - b) < 0) return false;
  }
  return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so an ear touching
// another vertex is not clipped.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

}  // namespace

float ShapePlacement::radiusScale() const {
  return std::max(std::abs(scale.x), std::abs(scale.y));
}

// The body already has the object's position and rotation, so only scale is left to apply; Box2D
// bodies have none.
ShapePlacement ShapePlacement::own(const Transform& collider) {
  return ShapePlacement{.position = {}, .rotation = 0, .scale = collider.lossyScale()};
}

// The world offset is turned back by the body's rotation: with the body turned 180 degrees and the
// collider 3 units above it, the position becomes (0, -3).
ShapePlacement ShapePlacement::relative(const Transform& collider, const Transform& body) {
  float bodyRotation = body.rotation();
  return ShapePlacement{
      .position = (collider.position().xy() - body.position().xy()).rotated(-bodyRotation),
      .rotation = collider.rotation() - bodyRotation,
      .scale = collider.lossyScale()};
}

// Five numbers for each object below the body, then two for the scale: a collider two levels down
// gives 12, one on the body's own object or without a body gives 2. The body's own position and
// rotation stay out, since moving it carries the fixtures along.
std::vector<float> placementOf(const GameObject& object, const GameObject* bodyObject) {
  std::vector<float> out;
  const GameObject* o = &object;
  for (; o && o != bodyObject; o = o->parent()) {
    if (!bodyObject) break;
    const Transform& t = o->transform();
    out.insert(out.end(), {t.localPosition().x, t.localPosition().y, t.localRotation(),
                           t.localScale().x, t.localScale().y});
  }
  Vec2 s = (bodyObject ? *bodyObject : object).transform().lossyScale();
  out.insert(out.end(), {s.x, s.y});
  return out;
}

// Must read the values in the order placementOf writes them. The comparison is exact, so the
// slightest change counts.
bool placementIs(const GameObject& object, const GameObject* bodyObject,
                 const std::vector<float>& placement) {
  std::size_t i = 0;
  auto next = [&](float v) { return i < placement.size() && placement[i++] == v; };
  for (const GameObject* o = &object; o && o != bodyObject; o = o->parent()) {
    if (!bodyObject) break;
    const Transform& t = o->transform();
    if (!next(t.localPosition().x) || !next(t.localPosition().y) || !next(t.localRotation()) ||
        !next(t.localScale().x) || !next(t.localScale().y))
      return false;
  }
  Vec2 s = (bodyObject ? *bodyObject : object).transform().lossyScale();
  // The index check rejects a longer list, left from when the collider sat deeper below its body.
  return next(s.x) && next(s.y) && i == placement.size();
}

// CreateFixture copies the shape, so the local shape objects may go out of scope; the body owns
// the fixtures returned.
std::vector<b2Fixture*> buildFixtures(b2Body& body, const std::vector<ColliderShape>& shapes,
                                      const ShapePlacement& placement,
                                      const PhysicsMaterial2D& material, bool sensor,
                                      std::uintptr_t owner, const std::string& where) {
  std::vector<b2Fixture*> fixtures;
  b2FixtureDef def;
  def.density = 1;  // the body's mass is set afterwards; density only shapes the inertia
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = sensor;
  def.userData.pointer = owner;
  int skipped = 0;
  for (const ColliderShape& shape : shapes) {
    switch (shape.kind) {
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = toB2(placement.apply(shape.center));
        circle.m_radius = shape.radius * placement.radiusScale();
        // Written as a negated comparison so that a NaN radius is left out too.
        if (!(circle.m_radius >= kMinPointGap)) {
          ++skipped;
          break;
        }
        def.shape = &circle;
        fixtures.push_back(body.CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Polygon: {
        std::vector<Vec2> points;
        for (Vec2 p : shape.points)
          points.push_back(placement.apply(p));
        // Must come before Set, which asserts on too few or too many points.
        if (!fitsSimulation(points)) {
          ++skipped;
          break;
        }
        std::vector<b2Vec2> b2points;
        for (Vec2 p : points)
          b2points.push_back(toB2(p));
        b2PolygonShape polygon;
        polygon.Set(b2points.data(), static_cast<int32>(b2points.size()));
        def.shape = &polygon;
        fixtures.push_back(body.CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Chain: {
        // Two-sided segments: Box2D's chains collide from one side only.
        Vec2 last{};
        bool haveLast = false;
        for (Vec2 local : shape.points) {
          Vec2 p = placement.apply(local);
          // last stays put when a point is dropped, so a run of close points yields an edge once
          // it has moved far enough from the last one kept.
          if (haveLast && Vec2::distance(p, last) < kMinPointGap) continue;
          if (haveLast) {
            b2EdgeShape edge;
            edge.SetTwoSided(toB2(last), toB2(p));
            def.shape = &edge;
            fixtures.push_back(body.CreateFixture(&def));
          }
          last = p;
          haveLast = true;
        }
        if (fixtures.empty()) ++skipped;
        break;
      }
    }
  }
  if (skipped > 0)
    Log::warning("physics", "collider on '" + where + "': " + std::to_string(skipped) +
                                " shape(s) too small or degenerate to simulate were left out");
  return fixtures;
}

std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline) {
  std::vector<Vec2> p;
  for (Vec2 v : outline)
    if (p.empty() || Vec2::distance(v, p.back()) >= kMinPointGap) p.push_back(v);
  // Drops a closing point that repeats the first, which the pass above can't see.
  while (p.size() > 1 && Vec2::distance(p.front(), p.back()) < kMinPointGap)
    p.pop_back();
  if (p.size() < 3 || std::abs(signedArea(p)) <= kMinArea) return {};
  // isConvex and the ear test both read a left turn as convex, so the winding is settled first.
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (isConvex(p) && p.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) return {p};

  // Ear clipping: fine for the few dozen points of a level piece.
  std::vector<std::vector<Vec2>> pieces;
  std::vector<Vec2> rest = p;
  // Each round removes one corner, so an L-shape with 6 points gives at most 4 triangles: three
  // clipped and the one left over.
  while (rest.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < rest.size() && !clipped; ++i) {
      std::size_t ip = (i + rest.size() - 1) % rest.size(), in = (i + 1) % rest.size();
      Vec2 a = rest[ip], b = rest[i], c = rest[in];
      if (cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (std::size_t k = 0; k < rest.size() && empty; ++k)
        if (k != ip && k != i && k != in && insideTriangle(rest[k], a, b, c)) empty = false;
      if (!empty) continue;
      // A sliver yields no piece, but its corner is still removed so that clipping can go on.
      if (std::abs(cross(b - a, c - a)) * 0.5f > kMinArea) pieces.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was found
  }
  // When clipping stopped early, more than three points remain and they are left out.
  if (rest.size() == 3 && std::abs(signedArea(rest)) > kMinArea) pieces.push_back(rest);
  return pieces;
}

}  // namespace engine
