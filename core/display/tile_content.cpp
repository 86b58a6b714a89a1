/*
 * Sizes and orders the sprite once, at start, from the parent's renderer; later changes to the
 * parent are not followed.
 */
#include "core/display/tile_content.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(TileContent).field("offset", &TileContent::offset);

void TileContent::start() {
  auto* own = getComponent<engine::SpriteRenderer>();
  engine::GameObject* parent = gameObject().parent();
  auto* outer = parent ? parent->getComponent<engine::SpriteRenderer>() : nullptr;
  if (!own || !outer) {
    engine::Log::warning("display", "TileContent on " + gameObject().path() +
                                        ": needs a sprite renderer on it and on its parent");
    return;
  }
  // The offset is the total taken off, not a margin per side: a parent drawn 3 by 2 with the
  // default 0.2 gives 2.8 by 1.8.
  own->size = outer->drawnSize() - offset;
  own->sortingOrder = outer->sortingOrder + 1;
}
