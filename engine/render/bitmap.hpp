#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

// An RGBA picture in memory (8 bits a channel, rows top to bottom). Textures are made from it
// by the render device; id and version tell the device when its copy is stale.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::uint64_t id() const { return id_; }
  unsigned version() const { return version_; }

  std::uint8_t* pixels() { return pixels_.data(); }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(Color c);
  void resize(int width, int height);
  // Call after writing pixels() directly.
  void touched() { ++version_; }

  // Decodes a PNG (or any format SDL_image reads); null with a log line when it cannot.
  static std::shared_ptr<Bitmap> load(const std::filesystem::path& file);
  bool savePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = nextId();
  unsigned version_ = 0;
  std::vector<std::uint8_t> pixels_;

  static std::uint64_t nextId();
};

}  // namespace engine
