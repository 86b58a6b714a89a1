#pragma once

#include <optional>

#include "engine/math/vec.hpp"
#include "engine/render/bitmap.hpp"

namespace engine {

// One corner of a triangle: position in device pixels (origin top-left, y down), colour that
// tints the texture, and texture coordinates (0..1).
struct Vertex {
  Vec2 position = {};
  Color color = {};
  Vec2 uv = {};
};

// Where frames go: a window, an offscreen surface or nowhere. Everything the engine draws is
// coloured triangles, optionally textured with an Bitmap.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void beginFrame(Color clear) = 0;
  virtual void drawTriangles(const Bitmap* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  // Pixels outside the rectangle (device pixels, origin top-left) are left alone; nullopt
  // draws everywhere.
  virtual void setClip(std::optional<Rect> clip) = 0;
  virtual void endFrame() = 0;

  // The last finished frame; false when the device keeps no pixels.
  virtual bool readPixels(Bitmap& out) = 0;
  // False for a device that throws every frame away: the frame loop then builds no geometry
  // for it (screenshots still draw, into a device of their own).
  virtual bool keepsPixels() const { return true; }

  // Number of drawTriangles calls since the frame began (tests, statistics).
  int trianglesCalls() const { return calls_; }

 protected:
  int calls_ = 0;
};

}  // namespace engine
