#pragma once

#include <string>

#include "engine/object/behaviour.hpp"

// Shows the text of `key` in the object's Text, and again whenever the language changes.
class LocalizationText : public engine::Behaviour {
 public:
  std::string key = {};

  void awake() override;
  void onDestroy() override;
  void refresh();
};
