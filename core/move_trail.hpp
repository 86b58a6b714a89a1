#pragma once

#include "engine/object/component.hpp"
#include "engine/object/game_object.hpp"

// The straight track a "clickable_movable" object may be dragged along.
class MoveTrail : public engine::Component {
 public:
  engine::Ref<engine::GameObject> start = {};
  engine::Ref<engine::GameObject> end = {};
};
