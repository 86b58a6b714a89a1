#pragma once

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"

// Builds a message window that nothing can close, for a state the player cannot leave (a
// build without its ad configuration, say). Nothing in the game opens one on its own.
class UIHelper : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 90;

  void ShowUnhideableWindow(const std::string& message);
  engine::GameObject& CreateCanvas();
  // A rectangle of w x h under the parent; -1 stands for the screen's size in that direction.
  static engine::GameObject& CreateRect(engine::GameObject& parent, int w, int h);
  // A plain white sprite, made once.
  engine::SpritePtr spriteZero();

 private:
  engine::SpritePtr _sprZero = {};
};
