#pragma once

#include <string>

#include "engine/object/behaviour.hpp"

// Shows the picture of `key` for the current language in the object's Image, at the
// picture's own size, and again whenever the language changes.
class LocalizationImage : public engine::Behaviour {
 public:
  std::string key = {};

  void awake() override;
  void onDestroy() override;
  void refresh();
};
