#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/render_device.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// SDL2 back end. In a window, frames are drawn at the logical resolution into a target
// texture and shown letterboxed; offscreen, the software renderer draws into a surface, so
// screenshots work without a display.
class SdlRenderDevice : public RenderDevice {
 public:
  // Null (with a log line) when SDL cannot give us a window or a renderer.
  // The window's icon from a picture file; logged when it cannot be read.
  void setIcon(const std::filesystem::path& file);
  static std::unique_ptr<SdlRenderDevice> openWindow(const std::string& title, int width,
                                                     int height);
  static std::unique_ptr<SdlRenderDevice> openOffscreen(int width, int height);
  ~SdlRenderDevice() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void beginFrame(Color clear) override;
  void drawTriangles(const Bitmap* texture, const Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount) override;
  void setClip(std::optional<Rect> clip) override;
  void endFrame() override;
  bool readPixels(Bitmap& out) override;

  bool windowed() const { return window_ != nullptr; }

 private:
  SdlRenderDevice() = default;
  SDL_Texture* textureFor(const Bitmap& image);
  bool copyQuad(SDL_Texture* tex, const Bitmap* texture, const Vertex* quad);
  void dropUnusedTextures();

  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    unsigned version = 0;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;   // windowed: the logical frame
  SDL_Surface* surface_ = nullptr;  // offscreen: the frame's pixels
  int width_ = 0;
  int height_ = 0;
  long frame_ = 0;
  bool videoStarted_ = false;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
};

}  // namespace engine
