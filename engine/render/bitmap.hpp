#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

// Rows `pitch` bytes apart (an SDL surface's) into tightly packed RGBA rows.
void copyRgbaRows(std::uint8_t* to, const void* from, int pitch, int width, int height);

// An RGBA picture in memory (8 bits a channel, rows top to bottom). Textures are made from it
// by the render device; id and version tell the device when its copy is stale.
//
// A picture decoded from a file may let its pixels go once a texture holds them (see
// releasePixels): the texture is then the only copy, and any later read decodes the file
// again. It may also load that way (Decode::whenRead), so that a picture nothing reads is
// never decoded at all. Bitmaps belong to the main thread, which is also the render thread:
// that lazy decoding takes no lock, so a Bitmap must not be read from two threads at once.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::uint64_t id() const { return id_; }
  unsigned version() const { return version_; }

  // Writable pixels. The caller may write them, so from then on they are never released.
  std::uint8_t* pixels();
  const std::uint8_t* pixels() const;
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(Color c);
  void resize(int width, int height);
  // Call after writing pixels() directly.
  void touched() { ++version_; }

  // Frees the pixels of a picture that is still exactly what its file decodes to; size, id
  // and version stay, and the next read decodes the file again (a file that is gone by then
  // gives one error line and transparent pixels). Pictures made or changed by code keep
  // their pixels: answers whether they went. Const because the picture read stays the same.
  bool releasePixels() const;
  // False while released (tests, statistics).
  bool pixelsLoaded() const { return !released_; }

  enum class Decode {
    now,
    // A PNG whose header gives a sensible size loads released: it has its size at once and
    // decodes on first read, like a released picture. Anything else decodes now.
    whenRead,
  };
  // Decodes a PNG (or any format SDL_image reads), now or on first read; null with a log line
  // when it cannot. A deferred PNG whose body turns out broken reads transparent instead.
  static std::shared_ptr<Bitmap> load(const std::filesystem::path& file, Decode when = Decode::now);
  bool savePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = nextId();
  unsigned version_ = 0;
  // The lazy part: pixels may be dropped and decoded again from source_ by const readers.
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool released_ = false;
  // The file these pixels came from, and the version they had then; a picture whose version
  // moved on (or whose source is empty) is not its file's any more.
  mutable std::filesystem::path source_;
  unsigned sourceVersion_ = 0;

  bool fromFile() const { return !source_.empty() && version_ == sourceVersion_; }
  void ensurePixels() const;
  static std::uint64_t nextId();
};

}  // namespace engine
