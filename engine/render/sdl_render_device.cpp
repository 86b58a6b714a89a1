/*
 * Draws the engine's triangle batches with SDL, either into a target texture that endFrame scales
 * into a window, or through the software renderer into a surface in memory. A frame runs from
 * beginFrame through drawTriangles and setClip to endFrame. Each textured batch gets its SDL
 * texture from a cache keyed by image id and refreshed when the image's version changes. Batches
 * made wholly of upright, single-coloured quads become rectangle copies, and other batches go to
 * SDL_RenderGeometry. The frame counter that beginFrame advances also dates the cached textures,
 * so endFrame can drop those long unused.
 */
#include "engine/render/sdl_render_device.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/screen.hpp"
#include "engine/render/window_display.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

// Texts change often and each change makes a new picture; textures unused this long go.
constexpr long kTextureIdleFrames = 300;

// Clamps first so the cast stays in range, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1 gives 255.
Uint8 toByte(float v) {
  return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

// Builds the device step by step. On a failure the early return destroys d, and the destructor
// frees just the parts made so far.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::openWindow(const std::string& title, int width,
                                                             int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error("render", std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
  // Set only after SDL_InitSubSystem succeeded, so the destructor's quit matches exactly one init.
  d->videoStarted_ = true;
  d->width_ = width;
  d->height_ = height;

  // A phone-shaped window that fits the desktop: most of its height, the logical aspect.
  int winH = height, winW = width;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // At most 90% of the usable desktop in both directions, and never enlarged: 720x1280 on a
    // usable 1920x1080 gives min(0.76, 2.4), a window of about 546x972.
    float s = std::min(0.9f * usable.h / height, 0.9f * usable.w / width);
    s = std::min(s, 1.0f);
    winW = std::max(1, static_cast<int>(width * s));
    winH = std::max(1, static_cast<int>(height * s));
  }
  // SDL reads this hint when a texture is created, so it has to come before the frame texture for
  // that to be scaled smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                                winH, SDL_WINDOW_RESIZABLE);
  if (!d->window_) {
    Log::error("render", std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  d->renderer_ = SDL_CreateRenderer(
      d->window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // Without an accelerated renderer the window still works, drawn by the CPU.
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!d->renderer_) {
    Log::error("render", std::string("cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  d->target_ = SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
  if (!d->target_) {
    Log::error("render", std::string("cannot make the frame texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderTarget(d->renderer_, d->target_);
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  // The window manager may not grant the requested size, so the real one is asked for.
  SDL_GetWindowSize(d->window_, &winW, &winH);
  Screen::setWindowSize(winW, winH);
  WindowDisplay::watch(d->window_);
  return d;
}

void SdlRenderDevice::setIcon(const std::filesystem::path& file) {
  if (!window_) return;
  SDL_Surface* icon = IMG_Load(file.string().c_str());
  if (!icon) {
    Log::warning("render", "cannot read the window icon " + file.string() + ": " + IMG_GetError());
    return;
  }
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::openOffscreen(int width, int height) {
  std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
  d->width_ = width;
  d->height_ = height;
  d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!d->surface_) {
    Log::error("render", std::string("cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  // The renderer draws straight into surface_ and does not own it, so the surface must outlive it.
  d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
  if (!d->renderer_) {
    Log::error("render", std::string("cannot make the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  Screen::setWindowSize(width, height);
  return d;
}

// The order matters: textures belong to the renderer, and the renderer draws into the surface or
// window, so each goes before what it depends on. The video subsystem ends last.
SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, t] : textures_)
    SDL_DestroyTexture(t.texture);
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderDevice::beginFrame(Color clear) {
  calls_ = 0;
  ++frame_;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  // A clip still set from the previous frame would cut off this one's drawing.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b),
                         toByte(clear.a));
  SDL_RenderClear(renderer_);
}

// Returns the up-to-date texture of a picture, or null when it is empty or no texture can be made.
// The cache keeps ownership, so callers must not destroy the result.
SDL_Texture* SdlRenderDevice::textureFor(const Bitmap& image) {
  if (image.empty()) return nullptr;
  auto& entry = textures_[image.id()];
  // Stamped before the early return below, so a picture that is drawn unchanged every frame does
  // not age out.
  entry.lastUsed = frame_;
  // A new entry starts at version 0, which may equal the picture's, so the texture itself is
  // checked as well.
  if (entry.texture && entry.version == image.version()) return entry.texture;
  // A texture's size is fixed when it is created. A changed picture of the same size reuses its
  // texture and only uploads again.
  if (entry.texture && (entry.width != image.width() || entry.height != image.height())) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image.width(), image.height());
    if (!entry.texture) {
      Log::error("render", std::string("cannot make a texture: ") + SDL_GetError());
      // Leaves no entry without a texture behind, and the next draw tries again.
      textures_.erase(image.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = image.width();
    entry.height = image.height();
  }
  entry.version = image.version();
  // Rows are width * 4 bytes apart, as RGBA32 takes four bytes a pixel.
  if (SDL_UpdateTexture(entry.texture, nullptr, image.pixels(), image.width() * 4) != 0) {
    Log::error("render", std::string("cannot fill a texture: ") + SDL_GetError());
    return entry.texture;  // the picture keeps its pixels
  }
  // The texture (in RAM too under a software GL) now holds the picture, so a picture that is
  // still its file's lets its own copy go. Pictures preloaded but not drawn yet keep theirs:
  // they were decoded ahead so that showing them costs no decoding.
  image.releasePixels();
  return entry.texture;
}

namespace {

// A copy takes one tint for the whole quad, so a gradient between corners has to be drawn as
// triangles.
bool sameColor(const Vertex* q) {
  for (int i = 1; i < 4; ++i)
    if (!(q[i].color == q[0].color)) return false;
  return true;
}

// A quad (corners bottom-left, bottom-right, top-right, top-left, as MeshBuilder makes them)
// whose edges and texture edges run along the axes: drawn as a plain copy, which is exact
// where the software renderer's textured triangles drift apart along the diagonal.
bool axisAligned(const Vertex* q) {
  auto eq = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  return eq(q[0].position.y, q[1].position.y) && eq(q[2].position.y, q[3].position.y) &&
         eq(q[0].position.x, q[3].position.x) && eq(q[1].position.x, q[2].position.x) &&
         eq(q[0].uv.y, q[1].uv.y) && eq(q[2].uv.y, q[3].uv.y) && eq(q[0].uv.x, q[3].uv.x) &&
         eq(q[1].uv.x, q[2].uv.x) && sameColor(q);
}

// True for the two triangles of one quad sharing its first corner; the second quad of a batch
// (base 4) must read 4, 5, 6, 4, 6, 7.
bool isQuadPattern(const int* idx, int base) {
  const int pattern[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i)
    if (idx[i] != base + pattern[i]) return false;
  return true;
}

}  // namespace

// Draws one quad that passed axisAligned. Without a texture it is a filled rectangle in the colour
// of its first corner.
bool SdlRenderDevice::copyQuad(SDL_Texture* tex, const Bitmap* texture, const Vertex* q) {
  float x0 = std::min(q[0].position.x, q[1].position.x),
        x1 = std::max(q[0].position.x, q[1].position.x);
  float y0 = std::min(q[0].position.y, q[3].position.y),
        y1 = std::max(q[0].position.y, q[3].position.y);
  // Edges rounded the same way on both sides, so tiles that share an edge leave no seam.
  x0 = std::round(x0);
  x1 = std::round(x1);
  y0 = std::round(y0);
  y1 = std::round(y1);
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  const Color& c = q[0].color;
  if (!tex) {
    SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  float u0 = std::min(q[0].uv.x, q[1].uv.x), u1 = std::max(q[0].uv.x, q[1].uv.x);
  float v0 = std::min(q[0].uv.y, q[3].uv.y), v1 = std::max(q[0].uv.y, q[3].uv.y);
  // Texture coordinates become whole texels: 0.25 to 0.75 of a 64 pixel wide picture is 32 texels
  // starting at 16.
  SDL_Rect src{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
               static_cast<int>(std::lround((u1 - u0) * w)),
               static_cast<int>(std::lround((v1 - v0) * h))};
  // A span below half a texel rounds to 0, and such a quad draws nothing.
  if (src.w <= 0 || src.h <= 0) return true;
  int flip = SDL_FLIP_NONE;
  // Taking min and max above lost the direction of both rectangles. The picture is mirrored only
  // when position and texture run opposite ways; if both are reversed, they cancel out.
  if ((q[1].position.x < q[0].position.x) != (q[1].uv.x < q[0].uv.x)) flip |= SDL_FLIP_HORIZONTAL;
  if ((q[3].position.y < q[0].position.y) != (q[3].uv.y < q[0].uv.y)) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(tex, toByte(c.r), toByte(c.g), toByte(c.b));
  SDL_SetTextureAlphaMod(tex, toByte(c.a));
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  // The tint stays on the cached texture until changed, so it is set back to neutral for the next
  // use.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

void SdlRenderDevice::drawTriangles(const Bitmap* texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
  if (vertexCount <= 0) return;
  ++calls_;
  SDL_Texture* tex = texture ? textureFor(*texture) : nullptr;
  // A picture without a usable texture is skipped, since a null texture would draw as solid
  // colour.
  if (texture && !tex) return;
  // Four vertices and six indices for each quad, so 8 vertices need 12 indices. One quad that
  // fails the checks sends the whole batch to the triangle path.
  if (indices && indexCount == vertexCount / 4 * 6 && vertexCount % 4 == 0) {
    bool allAligned = true;
    for (int q = 0; q < vertexCount / 4 && allAligned; ++q)
      allAligned = isQuadPattern(indices + q * 6, q * 4) && axisAligned(vertices + q * 4);
    if (allAligned) {
      for (int q = 0; q < vertexCount / 4; ++q)
        copyQuad(tex, texture, vertices + q * 4);
      return;
    }
  }
  // Kept between calls so its memory is reused, with one buffer per thread.
  static thread_local std::vector<SDL_Vertex> converted;
  converted.resize(static_cast<std::size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    converted[i].position = {v.position.x, v.position.y};
    converted[i].color = {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b),
                          toByte(v.color.a)};
    converted[i].tex_coord = {v.uv.x, v.uv.y};
  }
  SDL_RenderGeometry(renderer_, tex, converted.data(), vertexCount, indices, indexCount);
}

void SdlRenderDevice::setClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The corner is cut down to a whole pixel and the size is rounded, so x 3.7 with width 10.6
  // becomes 3 and 11. Negative sizes become 0.
  SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y),
             std::max(0, static_cast<int>(clip->width + 0.5f)),
             std::max(0, static_cast<int>(clip->height + 0.5f))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::endFrame() {
  if (window_) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    // Read every frame because the window can be resized, which keeps Screen's window mapping
    // current.
    SDL_GetWindowSize(window_, &winW, &winH);
    Screen::setWindowSize(winW, winH);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Fits the frame into the renderer's output, whose pixel size can differ from the window size:
    // 720x1280 in 1080x1280 is drawn at (180, 0) with scale 1, between black bars.
    float s = std::min(static_cast<float>(outW) / width_, static_cast<float>(outH) / height_);
    SDL_Rect dst{static_cast<int>((outW - width_ * s) / 2),
                 static_cast<int>((outH - height_ * s) / 2), static_cast<int>(width_ * s),
                 static_cast<int>(height_ * s)};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    // Back to the logical frame, so later drawing does not go to the window directly.
    SDL_SetRenderTarget(renderer_, target_);
  } else {
    // SDL may hold drawing commands back in a batch; this makes the surface complete.
    SDL_RenderFlush(renderer_);
  }
  dropUnusedTextures();
}

void SdlRenderDevice::dropUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With a limit of 300, a texture last drawn in frame 100 goes at the end of frame 401. Drawing
    // its picture again makes a new one through textureFor.
    if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Copies the frame at device size, not window size. When reading fails, out has already been
// resized.
bool SdlRenderDevice::readPixels(Bitmap& out) {
  out.resize(width_, height_);
  if (surface_) {
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    // The surface's rows may be padded, so its pitch is passed along instead of assuming width *
    // 4.
    copyRgbaRows(out.pixels(), surface_->pixels, surface_->pitch, width_, height_);
    SDL_UnlockSurface(surface_);
  } else {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels(),
                             width_ * 4) != 0) {
      Log::error("render", std::string("cannot read the frame: ") + SDL_GetError());
      return false;
    }
  }
  out.touched();
  return true;
}

}  // namespace engine
