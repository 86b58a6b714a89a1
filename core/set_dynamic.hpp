#pragma once

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"

// Releases a held body when something tagged "trigger_dynamic", or one of its own trigger
// objects, enters its trigger collider.
class SetDynamic : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> trigger = {};
  engine::Ref<engine::Rigidbody2D> rb = {};

  void onTriggerEnter2D(engine::Collider2D& other) override;
};
