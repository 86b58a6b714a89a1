#include "engine/render/bitmap.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/system/log.hpp"

namespace engine {

namespace {
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

std::uint64_t Bitmap::nextId() {
  // Starts at one so that zero can mean "no picture" in texture caches.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

Bitmap::Bitmap(int width, int height) {
  resize(width, height);
}

void Bitmap::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  ++version_;
}

Color Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  ++version_;
}

void Bitmap::fill(Color c) {
  std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    std::memcpy(&pixels_[i], px, 4);
  ++version_;
}

std::shared_ptr<Bitmap> Bitmap::load(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    Log::error("render", "cannot read picture " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  // Pictures with alpha mostly decode as RGBA already; converting them would only copy.
  SDL_Surface* rgba = raw;
  if (raw->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
  if (!rgba) {
    Log::error("render", "cannot convert picture " + file.string() + ": " + SDL_GetError());
    return nullptr;
  }
  auto image = std::make_shared<Bitmap>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image->pixels() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  image->touched();
  return image;
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
  if (empty()) {
    Log::error("render", "no picture to write to " + file.string());
    return false;
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_, height_,
                                         32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error("render", std::string("cannot prepare picture: ") + SDL_GetError());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::error("render", "cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
