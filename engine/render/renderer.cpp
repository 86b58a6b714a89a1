/*
 * Calls Graphics::install() from the attach hook that derived renderers inherit.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/graphics.hpp"

namespace engine {

void Renderer::onAttached() {
  Graphics::install();
}

}  // namespace engine
