#pragma once

#include "core/c_rotate.hpp"
#include "core/dismiss_listener.hpp"

// Starts a CRotate turning when its trigger object is tapped away.
class RotateTrigger : public DismissListener {
 public:
  engine::Ref<engine::GameObject> trigger = {};
  engine::Ref<CRotate> rotate = {};

  void start() override;
  void onItemClick(engine::GameObject* obj) override;
};
