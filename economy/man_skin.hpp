#pragma once

#include <string>

#include "engine/object/behaviour.hpp"

// The skin hook of one sprite part of a figure: key names the part's sprite. Until skins can
// be changed the part keeps the sprite it was built with (the default skin).
class ManSkin : public engine::Behaviour {
 public:
  std::string key = {};
};
