#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "frontend/base_controller.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Man;
class TimeLimit;

// The controller of one attempt at a level: shows the clock and the stars it is worth, opens the
// start-of-level prompts and leads every end of the attempt to its result dialog.
class GameController : public BaseController {
 public:
  static constexpr float kResultDelay = 2.0f;
  static constexpr float kSkipDelay = 0.3f;

  engine::Ref<engine::Text> timeLeft = {};
  engine::Ref<engine::Image> progress = {};
  std::vector<engine::Ref<engine::GameObject>> stars = {};
  engine::Ref<engine::GameObject> spark = {};
  engine::Ref<engine::GameObject> sparkEnd = {};
  engine::Ref<engine::GameObject> failTry = {};
  engine::Ref<Man> man = {};
  engine::Ref<TimeLimit> timeLimit = {};
  float timeLimitTotal = 0;
  engine::Vec3 sparkInitPos = {};
  float _timeUsed = 0;
  static inline std::int32_t starCount = 3;

  float timeUsed() const { return _timeUsed; }
  void timeUsed(float t);

  void onLevelComplete();
  void onFail();
  void onFailDetected();
  void onReset();
  void onSkip();
  void onHint();
  void onMenu();
  bool showPromoteMan();

  void awake() override;
  void start() override;

  // Whether completion, failure or skip has begun: the attempt has its result.
  bool attemptEnded() const { return ended_; }
  // Whether a dead end found now leads to the countdown: not once the attempt has its result,
  // nor while a hint is being played (its pauses look like dead ends).
  bool takesDeadEnd() const;

  // The rating and bar fill for t seconds used of windows T3, T2, T1 (in that order of play).
  struct Rating {
    std::int32_t stars = 0;
    float fill = 0;
  };
  static Rating rate(float t, float time3, float time2, float time1);

 private:
  void deactivateFailDetection();
  void showStartPrompt();

  bool ended_ = false;
  // What the time label shows now: the seconds, in which label, in which language.
  std::int32_t shownSeconds_ = -1;
  engine::Ref<engine::Text> shownIn_ = {};
  std::string shownLanguage_ = {};
};
