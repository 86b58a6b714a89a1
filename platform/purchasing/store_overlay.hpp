#pragma once

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"

namespace platform {

// The desktop store's confirmation sheet over the game: the product, its price, Buy and Cancel.
// Objects: "[Store] Purchase" with "Sheet/Buy" and "Sheet/Cancel", for scripts and tests.
struct StoreOverlay {
  static constexpr const char* kObjectName = "[Store] Purchase";

  engine::Ref<engine::GameObject> root = {};
  engine::Ref<engine::Button> buy = {};
  engine::Ref<engine::Button> cancel = {};

  static StoreOverlay show(const std::string& title, const std::string& price);
  void close();
};

}  // namespace platform
