#pragma once

#include "core/fail_detector.hpp"
#include "engine/time/routine.hpp"

// The catapult's balloon is judged once, 6 s of game time after the trigger is tapped: still
// there and below minY, the level is lost.
class FailDetector_catapult_5 : public FailDetector {
 public:
  static constexpr float kJudgeDelay = 6.0f;

  engine::Ref<engine::GameObject> trigger = {};
  engine::Ref<engine::GameObject> balloon = {};
  float minY = 0;
  bool failed = false;

  bool isFail() override;
  void onItemClick(engine::GameObject* obj) override;

 private:
  // Runs on this detector, so it ends with it: a detector switched off or destroyed while the
  // routine waits never judges.
  engine::Routine judgeBalloon();
};
