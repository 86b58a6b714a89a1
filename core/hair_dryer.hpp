#pragma once

#include "core/dismiss_listener.hpp"

// A dryer switched on by tapping its trigger object away: shows its blast effect and particles.
class HairDryer : public DismissListener {
 public:
  engine::Ref<engine::GameObject> effect = {};
  engine::Ref<engine::GameObject> particle = {};
  engine::Ref<engine::GameObject> trigger = {};

  void start() override;
  void onItemClick(engine::GameObject* obj) override;
  void work();
  // Also reachable from animation events.
  void stop();
};
