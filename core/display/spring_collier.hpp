#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// A spring picture stretched from its object to an anchor (its x scale is the distance).
class SpringCollier : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> anchor = {};

  void update() override;
};
