#pragma once

#include "core/fail_detector.hpp"

// Two boxes are to be kept near the trigger; once the taps are spent, either box leaving the
// view, or both settling more than 2 units below the trigger, is a dead end.
class FailDetector_shower_2 : public FailDetector {
 public:
  static constexpr float kDropBelowTrigger = 2.0f;
  static constexpr float kSettledSpeed = 0.1f;

  engine::Ref<engine::GameObject> trigger = {};
  engine::Ref<engine::Rigidbody2D> box1 = {};
  engine::Ref<engine::Rigidbody2D> box2 = {};
  bool isFail() override;
};
