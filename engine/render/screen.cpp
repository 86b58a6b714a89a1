/*
 * Keeps the logical resolution and the window size as shared static state and works out the
 * letterbox mapping from them on each call, so no stored scale can go stale when either changes.
 */
#include "engine/render/screen.hpp"
#include <string>

#include <algorithm>

#include "engine/system/log.hpp"

namespace engine {

void Screen::setResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::warning("render", "screen resolution must be positive; keeping " + std::to_string(width_) +
                               "x" + std::to_string(height_));
    return;
  }
  width_ = width;
  height_ = height;
}

void Screen::setWindowSize(int width, int height) {
  // At least 1, because windowToScreen divides by the scale these sizes give.
  windowWidth_ = std::max(1, width);
  windowHeight_ = std::max(1, height);
}

float Screen::letterboxScale() {
  return std::min(static_cast<float>(windowWidth_) / static_cast<float>(width_),
                  static_cast<float>(windowHeight_) / static_cast<float>(height_));
}

Vec2 Screen::letterboxOffset() {
  float s = letterboxScale();
  return {(static_cast<float>(windowWidth_) - static_cast<float>(width_) * s) * 0.5f,
          (static_cast<float>(windowHeight_) - static_cast<float>(height_) * s) * 0.5f};
}

// Undoes the letterbox, then flips y: for 720x1280 in a 1080x1280 window, scale 1 and offset (180,
// 0) turn pixel (180, 0) into (0, 1280). Pixels in the bars give points outside the screen.
Vec2 Screen::windowToScreen(Vec2 windowPixel) {
  float s = letterboxScale();
  Vec2 o = letterboxOffset();
  Vec2 logical = (windowPixel - o) / s;
  return {logical.x, static_cast<float>(height_) - logical.y};
}

void Screen::reset() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  windowWidth_ = kDefaultWidth;
  windowHeight_ = kDefaultHeight;
}

}  // namespace engine
