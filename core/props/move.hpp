#pragma once

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"

// A platform that travels its waypoints at a steady speed: out and back, or round the loop
// when isCircle. The waypoints are scene objects and are read again at every check, so a
// waypoint that moves is followed.
class Move : public engine::Behaviour {
 public:
  // A target counts as reached this close.
  static constexpr float kArrival = 0.1f;

  std::vector<engine::Ref<engine::GameObject>> pos = {};
  float speed = 1;
  bool isCircle = false;
  std::vector<engine::Ref<engine::GameObject>> temp = {};
  int indexStart = 0;
  int indexEnd = 1;
  engine::Ref<engine::Rigidbody2D> rb = {};

  void move();

  void start() override;
  void update() override;

 private:
  void startLeg();
  // The world point of a path entry; false (and the mover stops) when it is gone.
  bool pathPoint(int index, engine::Vec2& out);

  bool running_ = false;
};
