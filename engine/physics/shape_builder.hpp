#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/physics/collider2d.hpp"

class b2Body;
class b2Fixture;

namespace engine {

// Where a collider's local shapes sit in its body's frame.
struct ShapePlacement {
  Vec2 position{};
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};

  Vec2 apply(Vec2 local) const {
    return position + Vec2{local.x * scale.x, local.y * scale.y}.rotated(rotation);
  }
  // A circle stays round: the larger axis of the scale sets its size.
  float radiusScale() const;

  // The collider has a fixed body of its own at its object's pose.
  static ShapePlacement own(const Transform& collider);
  // The collider rides on the body of an ancestor (or its own object).
  static ShapePlacement relative(const Transform& collider, const Transform& body);
};

// The local poses from a collider's object up to its body's object (or its own scale when it
// has no body); shapes are made again when this changes.
std::vector<float> placementOf(const GameObject& object, const GameObject* bodyObject);
// Same as placementOf(object, bodyObject) == placement, without making the list.
bool placementIs(const GameObject& object, const GameObject* bodyObject,
                 const std::vector<float>& placement);

// Makes the fixtures of a collider's shapes on a body. Shapes too small for the simulation are
// left out with a warning naming where.
std::vector<b2Fixture*> buildFixtures(b2Body& body, const std::vector<ColliderShape>& shapes,
                                      const ShapePlacement& placement,
                                      const PhysicsMaterial2D& material, bool sensor,
                                      std::uintptr_t owner, const std::string& where);

// Splits a simple polygon into convex pieces of at most 8 points, counter-clockwise. Empty when
// the outline is degenerate.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline);

}  // namespace engine
