#pragma once

#include <cstdint>
#include <string>

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/tween.hpp"

namespace engine {
class Text;
}

// A hint-balance counter: shows the stored balance and counts up or down to it when it
// changes, with a little celebration when hints were gained.
class Hint : public engine::Behaviour {
 public:
  static constexpr float kCountTime = 0.3f;

  engine::Ref<engine::Text> hintTxt = {};
  engine::Ref<engine::GameObject> icon = {};
  engine::Ref<engine::GameObject> anchor = {};
  engine::TemplateRef effect = {};
  std::int32_t hintCount = 0;
  std::int32_t layer = 0;

  // Adds updatedHint (negative to spend; callers check the balance first) to the stored
  // balance and announces HINT_UPDATE. `from` names the source and has no further effect.
  static void updateHint(std::int32_t updatedHint, const std::string& from);

  void awake() override;
  void start() override;
  void onDestroy() override;
  // HINT_UPDATE handler.
  void onHintUpdate();

 private:
  void show(std::int32_t count);
  engine::TweenHandle counting_ = {};
};
