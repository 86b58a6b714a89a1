#pragma once

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

// An endless strip of background pieces laid side by side; writing `position` scrolls it,
// wrapping each piece round so the strip never runs out.
class SpriteCycle : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers = {};
  float offset = 0;  // fraction of the strip's width it is shifted left
  float totalWidth = 0;
  float mPosition = 0;

  float position() const { return mPosition; }
  void position(float value);

  void awake() override;
};
