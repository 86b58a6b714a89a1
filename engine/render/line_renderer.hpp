#pragma once

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// A polyline of some width through points given in world space (or in the object's space when
// useWorldSpace is off), coloured from startColor to endColor along its length.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions = {};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = {};
  Color endColor = {};
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void positionCount(int count) {
    positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
  }
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
  void widthMultiplier(float width) { startWidth = endWidth = width; }
  void color(Color c) { startColor = endColor = c; }

  void draw(WorldDraw& draw) override;
};

}  // namespace engine
