#pragma once

#include <vector>

#include "core/switch_block.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"

// A pressure switch: the first collider to enter it releases its blocks, and the switch is gone.
class Switch : public engine::Behaviour {
 public:
  engine::TemplateRef particles = {};
  std::vector<engine::Ref<SwitchBlock>> switchObjs = {};

  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  bool fired_ = false;
};
