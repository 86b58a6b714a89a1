#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/line_renderer.hpp"

// A balloon's string: a line from its own object to the one it is tied to.
class Linescript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ConnectedObj = {};
  engine::Ref<engine::LineRenderer> linerend = {};

  void awake() override;
  void update() override;
};
