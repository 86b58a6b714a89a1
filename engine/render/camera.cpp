/*
 * Chooses the camera that draws and converts points between world, viewport and screen space. The
 * conversions rest on worldRect(), worked out afresh from the transform, orthographicSize and the
 * screen's aspect, so nothing cached can go stale when one of them changes. World and screen
 * points are converted by way of viewport space in both directions.
 */
#include "engine/render/camera.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/screen.hpp"

namespace engine {

SPLASH_COMPONENT(Camera)
    .field("orthographicSize", &Camera::orthographicSize)
    .field("backgroundColor", &Camera::backgroundColor);

void Camera::onAttached() {
  Graphics::install();
}

// An enabled camera with the tag wins at once; failing that, the first enabled one in list order
// is used. Null when no camera is enabled.
Camera* Camera::main() {
  Camera* first = nullptr;
  static LiveObjectsOfType<Camera> cameras;
  for (Camera* c : cameras.get()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Rect Camera::worldRect() const {
  Vec3 p = const_cast<Camera*>(this)->transform().position();
  float h = 2 * orthographicSize, w = h * aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Rect r = worldRect();
  Vec3 p = const_cast<Camera*>(this)->transform().position();
  // An empty view, as with orthographicSize 0, would divide by zero, so its centre is returned.
  if (r.width <= 0 || r.height <= 0) return {0.5f, 0.5f, world.z - p.z};
  return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, world.z - p.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Rect r = worldRect();
  Vec3 p = const_cast<Camera*>(this)->transform().position();
  return {r.x + v.x * r.width, r.y + v.y * r.height, p.z + v.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  return {s.x / Screen::width(), s.y / Screen::height(), s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Affine2 Camera::worldToDevice(int w, int h) const {
  Rect r = worldRect();
  Affine2 m;
  if (r.width <= 0 || r.height <= 0) return m;
  // A 10 x 10 view with its corner at (-5, -5) on a 100 x 100 device gives a = 10, d = -10, tx =
  // 50 and ty = 50: world (0, 5) lands at (50, 0), the middle of the top edge.
  m.a = w / r.width;
  m.d = -h / r.height;
  m.tx = -r.x * m.a;
  m.ty = h + r.y * h / r.height;
  return m;
}

}  // namespace engine
