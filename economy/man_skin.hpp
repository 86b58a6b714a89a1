#pragma once

#include <string>

#include "engine/object/behaviour.hpp"

// One part of a figure wearing the current skin: on its first frame and on every MAN_CHANGE
// its sprite (a world sprite or a UI image) becomes part `key` of the skin in use.
class ManSkin : public engine::Behaviour {
 public:
  std::string key = {};

  void awake() override;
  void start() override;
  void onDestroy() override;

  void onManChange();
};
