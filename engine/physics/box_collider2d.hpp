/*
 * Box collider whose size is the full extent in local space, centred on the offset.
 */
#pragma once

#include "engine/physics/collider2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void size(Vec2 value);
  void shapes(std::vector<ColliderShape>& out) const override;

 private:
  friend struct PhysicsFields;
  Vec2 size_{1, 1};
};

}  // namespace engine
