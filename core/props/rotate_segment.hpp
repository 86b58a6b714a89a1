#pragma once

#include <vector>

#include "engine/object/behaviour.hpp"

// An arm that turns through a list of angles on a schedule, by the shortest way each time:
// out and back through the list, or round it when isCircle.
class RotateSegment : public engine::Behaviour {
 public:
  std::vector<float> angles = {};  // degrees
  std::vector<float> times = {};   // seconds of game time, one per leg
  float beginTime = 0;
  bool isCircle = false;
  float lastCircleTime = 0;  // the leg from the last angle back to the first
  int index = 0;

  void realRotate();

  void start() override;
};
