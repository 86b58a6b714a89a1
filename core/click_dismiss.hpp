#pragma once

#include <cstdint>

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/game_object.hpp"

class HintHelpter;
class UselessClickHint;

// The level's tap dispatcher: a tap on a "clickable" removes it, lights the fuse and tells the
// listeners which object went; taps on other colliders count towards the help banner.
class ClickDismiss : public engine::Behaviour {
 public:
  engine::Ref<UselessClickHint> uselessClickHint = {};
  engine::TemplateRef particles = {};
  // Listeners subscribe on their first frame and leave when they are destroyed.
  engine::Multicast<void(engine::GameObject*)> onDismiss;
  engine::Ref<HintHelpter> hintHelper = {};
  std::int32_t uselessClickCount = 0;

  void start() override;
  void update() override;

 private:
  // Answers whether the tap was used by a clickable.
  bool dispatchTouch(engine::Vec2 screenPoint);
  void dismiss(engine::GameObject& object);
  void countUselessClick();
};
