#pragma once

#include "core/fail_detector.hpp"

// Detectors of levels whose dead end is the figure come to rest low down (off the pieces that
// could still save it). The heights are world heights of the levels they were made for.

class FailDetector_fall_3 : public FailDetector {
 public:
  static constexpr float kLinkY = -6.5f;
  bool isFail() override;
};

// Any rest at all, whatever the taps so far.
class FailDetector_fall_4 : public FailDetector {
 public:
  bool isFail() override;
};

class FailDetector_fall_6 : public FailDetector {
 public:
  static constexpr float kLinkY = -8.0f;
  bool isFail() override;
};

class FailDetector_fall_10 : public FailDetector {
 public:
  static constexpr float kLinkY = -4.0f;
  bool isFail() override;
};

class FailDetector_seesaw_7 : public FailDetector {
 public:
  static constexpr float kLinkY = -4.0f;
  bool isFail() override;
};

// The level's ball has dropped out of play and the figure rests.
class FailDetector_sliderA8 : public FailDetector {
 public:
  static constexpr float kBallY = -10.0f;
  engine::Ref<engine::GameObject> ball = {};
  bool isFail() override;
};
