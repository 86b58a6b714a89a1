/*
 * Keeps the render device and the drawing passes in one shared state and draws frames from them.
 * At the end of a frame the subsystem advances the particles, prepares the passes and, if the
 * device calls for it, draws the world and then the passes. Screenshots go through the same
 * prepareFrame() and drawFrame(), if need be on a temporary device. The paths that set a device
 * call install() first, which hooks the subsystem into the runtime.
 */
#include "engine/render/graphics.hpp"

#include <algorithm>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_render_device.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/system/log.hpp"
#include "engine/system/scratch.hpp"

namespace engine {

namespace {

// The passes are plain pointers and not owned: a pass has to be removed before it is destroyed.
struct State {
  std::unique_ptr<RenderDevice> device;
  bool drawEveryFrame = true;
  std::vector<RenderPass*> passes;
  long framesDrawn = 0;
};

State& state() {
  static State s;
  return s;
}

void prepareFrame() {
  // A copy: a pass may join or leave while the passes prepare.
  static std::vector<RenderPass*> kept;
  Scratch<RenderPass*> passes(kept);
  passes.items = state().passes;
  for (RenderPass* p : passes.items)
    p->prepare();
}

class GraphicsSubsystem : public Subsystem {
 public:
  // After animation, so the pose drawn is the pose of this frame.
  int order() const override { return 1000; }
  void endFrame() override {
    // Particles move before anything is prepared or drawn, so the picture shows their new
    // positions.
    ParticleSystem::advanceAll();
    prepareFrame();
    State& s = state();
    // Nobody sees a frame of a device that keeps no pixels; building it would be wasted.
    if (s.device && s.drawEveryFrame && s.device->keepsPixels()) Graphics::drawFrame(*s.device);
  }
  void reset() override { ParticleSystem::resetShared(); }
};

void drawWorld(RenderDevice& device, Camera* camera) {
  if (!camera) return;
  // The sort keys are read once per renderer, so comparisons need not look up layers or transforms
  // again.
  struct Item {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    std::size_t sequence;
  };
  std::vector<Item> items;
  std::size_t n = 0;
  static LiveObjectsOfType<Renderer> renderers;
  for (Renderer* r : renderers.get()) {
    if (!r->enabled()) continue;
    items.push_back({r, SortingLayers::order(r->sortingLayerName), r->sortingOrder,
                     r->transform().position().z, n++});
  }
  // Later items are painted over earlier ones. Layer outweighs order and order outweighs z; with
  // both equal, z = 5 is drawn before z = 1.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther from the camera first
    return a.sequence < b.sequence;
  });
  // One builder is lent to the renderers in turn. Whoever adds to it must flush it before
  // returning, or its triangles go out with the next user's texture or not at all.
  MeshBuilder mesh;
  WorldDraw draw{device, camera->worldToDevice(device.width(), device.height()), mesh};
  for (Item& it : items)
    it.renderer->draw(draw);
}

}  // namespace

void Graphics::install() {
  // Static, so that it outlives this call; the flag below lets only the first call register it.
  static GraphicsSubsystem subsystem;
  static bool added = false;
  if (added) return;
  added = true;
  Runtime::addSubsystem(subsystem);
}

bool Graphics::openWindow(const std::string& title, const std::string& icon) {
  install();
  auto d = SdlRenderDevice::openWindow(title, Screen::width(), Screen::height());
  if (!d) return false;
  // A missing icon only logs a warning; the window still opens.
  if (!icon.empty()) {
    if (auto file = Resources::locate(icon, {".png"}))
      d->setIcon(*file);
    else
      Log::warning("render", "no window icon \"" + icon + "\"");
  }
  setDevice(std::move(d), true);
  return true;
}

bool Graphics::openOffscreen() {
  install();
  auto d = SdlRenderDevice::openOffscreen(Screen::width(), Screen::height());
  if (!d) return false;
  setDevice(std::move(d), false);
  return true;
}

void Graphics::setDevice(std::unique_ptr<RenderDevice> device, bool drawEveryFrame) {
  install();
  // The device held before is destroyed here, so pointers obtained from device() earlier become
  // invalid.
  state().device = std::move(device);
  state().drawEveryFrame = drawEveryFrame;
}

RenderDevice* Graphics::device() {
  return state().device.get();
}

void Graphics::close() {
  state().device.reset();
}

void Graphics::addPass(RenderPass& pass) {
  auto& list = state().passes;
  // Adding a pass a second time changes nothing, so it is never drawn twice in a frame.
  if (std::find(list.begin(), list.end(), &pass) != list.end()) return;
  list.push_back(&pass);
  // Passes of equal order() stay in the order they were added. The list is sorted only here, so a
  // pass whose order() changes later keeps its place until another one is added.
  std::stable_sort(list.begin(), list.end(),
                   [](RenderPass* a, RenderPass* b) { return a->order() < b->order(); });
}

void Graphics::removePass(RenderPass& pass) {
  std::erase(state().passes, &pass);
}

void Graphics::drawFrame(RenderDevice& device) {
  Camera* camera = Camera::main();
  device.beginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  drawWorld(device, camera);
  // Iterating over a copy lets a pass add or remove passes while drawing. One removed meanwhile is
  // still in the copy, so it must live until the loop ends.
  auto passes = state().passes;
  for (RenderPass* p : passes) {
    // Each pass starts unclipped, whatever clip the one before it left set.
    device.setClip(std::nullopt);
    p->draw(device);
  }
  device.setClip(std::nullopt);
  device.endFrame();
  ++state().framesDrawn;
}

bool Graphics::capture(Bitmap& out) {
  prepareFrame();
  RenderDevice* d = device();
  std::unique_ptr<SdlRenderDevice> temporary;
  // Only an SdlRenderDevice is drawn to directly. Otherwise a temporary one of the screen's size
  // is used and released on return, while the installed device stays in place.
  if (!d || dynamic_cast<SdlRenderDevice*>(d) == nullptr) {
    temporary = SdlRenderDevice::openOffscreen(Screen::width(), Screen::height());
    if (!temporary) return false;
    d = temporary.get();
  }
  drawFrame(*d);
  return d->readPixels(out);
}

bool Graphics::saveScreenshot(const std::filesystem::path& file) {
  Bitmap frame;
  if (!capture(frame)) {
    Log::error("render", "no frame for the screenshot " + file.string());
    return false;
  }
  if (!frame.savePng(file)) return false;
  Log::info("render", "screenshot written to " + file.string());
  return true;
}

long Graphics::framesDrawn() {
  return state().framesDrawn;
}

}  // namespace engine
