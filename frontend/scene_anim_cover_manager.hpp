#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/scene.hpp"
#include "engine/time/timers.hpp"

// The covered scene change: a full-screen cover closes, the next scene loads behind it, and
// the cover opens again once that scene is in. It sits on an object kept across scene changes,
// because it must hear about the scene it asked for.
//
// The cover's animator has the triggers "start" (close) and "end" (open); its closing clip
// calls onFadeOutEnd when the screen is fully covered. Without an animator the change runs at
// once.
class SceneAnimCoverManager : public engine::Behaviour {
 public:
  // Longest the cover may take to close, and a load to report, before the change goes on
  // without them: one lost animation event must not block every later change.
  static constexpr float kCoverTimeout = 2.0f;
  static constexpr float kLoadTimeout = 3.0f;

  // The live manager; never null. The scenes bring it with the run's persistent object; until
  // one has, a manager without a cover is made and kept, and it changes scene at once.
  static SceneAnimCoverManager* Instance();

  // Called just before the load of a covered change starts (open dialogs close on it).
  engine::Multicast<void()> actionBeforeLoadScene;
  engine::Ref<engine::Animator> coverAnim = {};
  float coverTimeout = kCoverTimeout;
  float loadTimeout = kLoadTimeout;

  // Every scene asked for, oldest first, dropped requests included, so callers' choices can
  // be checked without a window.
  std::vector<std::string> requested = {};

  // Ignored while a change is in progress.
  void loadScene(const std::string& name);
  // The cover has closed: load the scene.
  void onFadeOutEnd();
  // The same load without actionBeforeLoadScene.
  void fadeIn();

  bool animating() const { return isAnimating; }
  const std::string& pendingScene() const { return sceneName; }

  void awake() override;
  void onDestroy() override;

 private:
  enum class Phase { Idle, Closing, Loading };

  void runLoad(bool notify);
  void onSceneLoaded(engine::Scene& scene);
  void onLoadAnswered(const std::string& name, bool ok);
  void finish();
  void setTrigger(const char* trigger);

  std::string sceneName = {};
  bool isAnimating = false;
  Phase phase_ = Phase::Idle;
  bool selfMade_ = false;
  engine::TimerHandle guard_ = {};
};
