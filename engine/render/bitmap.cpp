#include "engine/render/bitmap.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/system/log.hpp"

namespace engine {

namespace {

std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

std::size_t byteCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Decodes a file to tightly packed RGBA rows; on failure says why in `error`.
bool decodeRgba(const std::filesystem::path& file, std::vector<std::uint8_t>& out, int& width,
                int& height, std::string& error) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    error = "cannot read picture " + file.string() + ": " + IMG_GetError();
    return false;
  }
  // Pictures with alpha mostly decode as RGBA already; converting them would only copy.
  SDL_Surface* rgba = raw;
  if (raw->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
  if (!rgba) {
    error = "cannot convert picture " + file.string() + ": " + SDL_GetError();
    return false;
  }
  width = rgba->w;
  height = rgba->h;
  out.resize(byteCount(width, height));
  SDL_LockSurface(rgba);
  copyRgbaRows(out.data(), rgba->pixels, rgba->pitch, width, height);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// The size in a PNG's header: the signature, then the IHDR chunk (length 13, type, big-endian
// width and height). False for anything else, or for a size no real picture has.
bool pngSize(const std::filesystem::path& file, int& width, int& height) {
  constexpr std::uint32_t kMaxSide = 16384;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24];
  // A plain FILE: a level load asks this of every picture, and a stream costs more to make
  // than the read.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  const bool complete = std::fread(head, 1, sizeof head, in) == sizeof head;
  std::fclose(in);
  if (!complete) return false;
  auto bigEndian = [&](int at) {
    return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
           std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
  };
  if (std::memcmp(head, kSignature, 8) != 0 || bigEndian(8) != 13 ||
      std::memcmp(head + 12, "IHDR", 4) != 0)
    return false;
  const std::uint32_t w = bigEndian(16), h = bigEndian(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

void copyRgbaRows(std::uint8_t* to, const void* from, int pitch, int width, int height) {
  for (int y = 0; y < height; ++y)
    std::memcpy(to + static_cast<std::size_t>(y) * width * 4,
                static_cast<const std::uint8_t*>(from) + static_cast<std::ptrdiff_t>(y) * pitch,
                static_cast<std::size_t>(width) * 4);
}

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
  pixels_.assign(byteCount(width_, height_), 0);
  released_ = false;
  ++version_;
}

std::uint8_t* Bitmap::pixels() {
  ensurePixels();
  // Whoever holds a writable pointer may write through it without touched(); dropping such
  // pixels would lose the writes, so the picture is no longer its file's.
  source_.clear();
  return pixels_.data();
}

const std::uint8_t* Bitmap::pixels() const {
  ensurePixels();
  return pixels_.data();
}

Color Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  ++version_;
}

void Bitmap::fill(Color c) {
  // Every pixel is overwritten: no need to decode a released picture first.
  if (released_) pixels_.resize(byteCount(width_, height_));
  released_ = false;
  source_.clear();
  std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    std::memcpy(&pixels_[i], px, 4);
  ++version_;
}

bool Bitmap::releasePixels() const {
  if (released_) return true;
  if (!fromFile() || empty()) return false;
  std::vector<std::uint8_t>().swap(pixels_);  // clear() would keep the storage
  released_ = true;
  return true;
}

void Bitmap::ensurePixels() const {
  if (!released_) return;
  released_ = false;
  std::vector<std::uint8_t> decoded;
  int w = 0, h = 0;
  std::string error;
  if (decodeRgba(source_, decoded, w, h, error)) {
    if (w == width_ && h == height_) {
      pixels_ = std::move(decoded);
      return;
    }
    error = "picture " + source_.string() + " is now " + std::to_string(w) + "x" +
            std::to_string(h) + " instead of " + std::to_string(width_) + "x" +
            std::to_string(height_);
  }
  // Callers rely on the size they saw when the picture loaded, so it stays; the version too,
  // so textures made while the file was good are kept. These pixels are kept from now on,
  // and the file is not tried again, which keeps this to one line.
  Log::error("render",
             "cannot decode a picture's pixels when needed (" + error + "); it reads transparent");
  pixels_.assign(byteCount(width_, height_), 0);
  source_.clear();
}

std::shared_ptr<Bitmap> Bitmap::load(const std::filesystem::path& file, Decode when) {
  auto image = std::make_shared<Bitmap>();
  // Released from the start: ensurePixels decodes it, and a body that turns out broken then
  // reads transparent at the header's size. Without a trusted header the file decodes now,
  // so a broken or unknown file fails here as it always did.
  if (when == Decode::whenRead && pngSize(file, image->width_, image->height_)) {
    image->released_ = true;
  } else {
    std::string error;
    if (!decodeRgba(file, image->pixels_, image->width_, image->height_, error)) {
      Log::error("render", error);
      return nullptr;
    }
  }
  ++image->version_;
  // Absolute, so that a reload after a change of working directory finds the same file.
  std::error_code ec;
  image->source_ = std::filesystem::absolute(file, ec);
  if (ec) image->source_ = file;
  image->sourceVersion_ = image->version_;
  return image;
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
  if (empty()) {
    Log::error("render", "no picture to write to " + file.string());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(pixels()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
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
