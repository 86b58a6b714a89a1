#pragma once

#include "engine/math/vec.hpp"

namespace engine {

// The game's logical screen: a fixed portrait resolution that every frame is drawn at, shown
// letterboxed in a window of any size. Screen points have their origin bottom-left, y up.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void setResolution(int width, int height);

  // Size of the window the logical screen is shown in (equal to the resolution headless).
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }
  static void setWindowSize(int width, int height);

  // Where the logical screen sits inside the window: scale and top-left offset, in window pixels.
  static float letterboxScale();
  static Vec2 letterboxOffset();
  // A window pixel (origin top-left, y down) as a screen point (origin bottom-left, y up).
  static Vec2 windowToScreen(Vec2 windowPixel);

  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;

  static void reset();

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline int windowWidth_ = kDefaultWidth;
  static inline int windowHeight_ = kDefaultHeight;
};

}  // namespace engine
