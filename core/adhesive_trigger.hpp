#pragma once

#include "core/dismiss_listener.hpp"

// A body held in place until its trigger object is tapped away; then it falls.
class AdhesiveTrigger : public DismissListener {
 public:
  engine::Ref<engine::GameObject> trigger = {};

  void start() override;
  void onItemClick(engine::GameObject* obj) override;
};
