/*
 * Fulfils the device interface with a fixed size and no output, so that code needing a device can
 * run without a window or a picture.
 */
#pragma once

#include "engine/render/render_device.hpp"

namespace engine {

// Draws nothing: for tests and headless runs that need no pictures.
class NullRenderDevice : public RenderDevice {
 public:
  NullRenderDevice(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void beginFrame(Color) override { calls_ = 0; }
  void drawTriangles(const Bitmap*, const Vertex*, int, const int*, int) override { ++calls_; }
  void setClip(std::optional<Rect>) override {}
  void endFrame() override {}
  bool readPixels(Bitmap&) override { return false; }
  // Makes the end-of-frame step in Graphics skip drawing to this device.
  bool keepsPixels() const override { return false; }

 private:
  int width_;
  int height_;
};

}  // namespace engine
