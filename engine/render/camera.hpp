#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/render/draw_context.hpp"

namespace engine {

// An orthographic camera looking down the z axis at the xy plane. The main camera (tag
// "MainCamera", else the first active camera) draws the world; it shows orthographicSize
// world units above and below its position, the width following the screen's aspect.
// Viewport points run 0..1 from the bottom-left; screen points are logical pixels, y up.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = {0.19f, 0.30f, 0.47f, 1.0f};

  static Camera* main();

  float aspect() const;
  // The world rectangle the camera sees.
  Rect worldRect() const;

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;

  // Unity spellings kept for level code written against them.
  Vec3 WorldToViewportPoint(Vec3 world) const { return worldToViewportPoint(world); }
  Vec3 ViewportToWorldPoint(Vec3 viewport) const { return viewportToWorldPoint(viewport); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return screenToWorldPoint(screen); }
  Vec3 WorldToScreenPoint(Vec3 world) const { return worldToScreenPoint(world); }

  // World units to device pixels (origin top-left, y down) for a device of the given size.
  Affine2 worldToDevice(int deviceWidth, int deviceHeight) const;

 protected:
  void onAttached() override;
};

}  // namespace engine
