#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/render/draw_context.hpp"

namespace engine {

// What a world renderer needs while drawing: the device and the world-to-device mapping.
struct WorldDraw {
  RenderDevice& device;
  Affine2 toDevice;
  MeshBuilder& mesh;
};

// Base of everything drawn in the world. Drawn back to front by sorting layer, then
// sortingOrder, then farther z first, then scene order.
class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  virtual void draw(WorldDraw& draw) = 0;

 protected:
  void onAttached() override;
};

}  // namespace engine
