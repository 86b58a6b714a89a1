#pragma once

#include "core/fail_detector.hpp"

// Detectors of levels whose dead end is the figure ending up away from where it could still be
// saved: outside the circles around the goal, past a corner, or too low.

// The general rule, and the head is farther than radio from center.
class FailDetector_seesaw_9 : public FailDetector {
 public:
  engine::Vec3 center = {};
  float radio = 0;
  bool isFail() override;
};

// The head has dropped to minY, or it rests outside both circles.
class FailDetector_catapult_3 : public FailDetector {
 public:
  engine::Vec3 center1 = {};
  engine::Vec3 center2 = {};
  float radio1 = 0;
  float radio2 = 0;
  float minY = 0;
  bool isFail() override;
};

// The link has dropped to minY, or it is blown out past the top right corner; moving or not.
class FailDetector_fan_7 : public FailDetector {
 public:
  float minY = 0;
  engine::Vec3 rightTop = {};
  bool isFail() override;
};
