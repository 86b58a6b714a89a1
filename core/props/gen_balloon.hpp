#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/game_object.hpp"

class Man;

// A balloon generator: the first body that touches it gets a balloon tied on (the figure gets
// it above the head, on its link), then the generator goes away.
class GenBalloon : public engine::Behaviour {
 public:
  // Height above the head (or the body) at which the balloon and its effect appear.
  static constexpr float kAbove = 1.5f;

  engine::TemplateRef balloonPrefab = {};
  engine::TemplateRef partical = {};
  float mass = 1;
  float gravity = 1;
  float drag = 0;
  bool hasGen = false;
  // (generator object, new balloon), once the balloon is made.
  engine::Multicast<void(engine::GameObject*, engine::GameObject*)> onGenBalloon;

  // The first of t and its parents that carries the figure.
  static Man* getMan(engine::Transform& t);

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // Ties a new balloon above `top` to `tie`'s body; the balloon, or null.
  engine::GameObject* tieBalloon(engine::GameObject& top, engine::GameObject& tie);

  bool warnedNoBody_ = false;
};
