/*
 * Narrows a block to zero width with a tween and destroys its object at the end, resizing sprite
 * and collider in the same step so that the drawn and the solid shape stay matched.
 */
#include "core/switch_block.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/tween.hpp"

SPLASH_COMPONENT(SwitchBlock);

void SwitchBlock::dismiss() {
  // Two switches sharing a block must not start a second shrink over the first.
  if (dismissing_) return;
  dismissing_ = true;
  auto* sprite = getComponent<engine::SpriteRenderer>();
  auto* box = getComponent<engine::BoxCollider2D>();
  // The sprite's size wins over the collider's; with neither, the width runs from 0 to 0 and only
  // the removal remains.
  engine::Vec2 size = sprite ? sprite->drawnSize() : (box ? box->size() : engine::Vec2{});
  engine::Vec2 offset = box ? box->offset() : engine::Vec2{};
  engine::Ref<engine::SpriteRenderer> spriteRef(sprite);
  engine::Ref<engine::BoxCollider2D> boxRef(box);
  engine::Tweens::value(
      this, size.x, 0, {.duration = kShrinkTime},
      [spriteRef, boxRef, size, offset](float x) {
        if (spriteRef) spriteRef->size = {x, size.y};
        if (boxRef) {
          boxRef->size({x, size.y});
          // Half the remaining width keeps the collider's left edge at local x = 0: width 4 is
          // centred at 2, width 1 at 0.5.
          boxRef->offset({x * 0.5f, offset.y});
        }
      },
      [this] { engine::destroy(gameObject()); });
}
