#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/render_device.hpp"

namespace engine {

// A drawing stage after the world (the UI canvases). prepare() runs every frame, also without
// a device (layout); draw() only when a frame is drawn.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual int order() const = 0;
  virtual void prepare() {}
  virtual void draw(RenderDevice& device) = 0;
};

// The drawing module: owns the device, advances particle systems and draws every frame at the
// end of the frame loop. Without a device (tests, plain headless runs), or with one that keeps
// no pixels, nothing is drawn, but particles, layout and screenshots still work.
class Graphics {
 public:
  // Registers the module with the frame loop; called on first use of any renderer.
  static void install();

  // `icon`: a picture resource (PNG) shown as the window's icon; empty for none.
  static bool openWindow(const std::string& title, const std::string& icon = {});
  // Offscreen software rendering: frames are drawn only when a screenshot asks for one.
  static bool openOffscreen();
  static void setDevice(std::unique_ptr<RenderDevice> device, bool drawEveryFrame = true);
  static RenderDevice* device();
  static void close();

  static void addPass(RenderPass& pass);
  static void removePass(RenderPass& pass);

  // Draws the current state of the loaded scenes into the device.
  static void drawFrame(RenderDevice& device);
  // Draws the current state and writes it as a PNG of the logical screen size. Uses the open
  // device, or a temporary offscreen one when there is none or it keeps no pixels.
  static bool saveScreenshot(const std::filesystem::path& file);
  // Same, into an image (tests).
  static bool capture(class Bitmap& out);

  static long framesDrawn();
};

}  // namespace engine
