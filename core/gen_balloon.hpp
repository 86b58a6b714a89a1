#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/game_object.hpp"

// A balloon generator: the first body that touches it gets a balloon tied on. Only what the
// hint engine needs is here so far (the announcement); making the balloon comes with the
// level props.
class GenBalloon : public engine::Behaviour {
 public:
  engine::TemplateRef balloonPrefab = {};
  engine::TemplateRef partical = {};
  float mass = 1;
  float gravity = 1;
  float drag = 0;
  bool hasGen = false;
  // (generator object, new balloon), once the balloon is made.
  engine::Multicast<void(engine::GameObject*, engine::GameObject*)> onGenBalloon;
};
