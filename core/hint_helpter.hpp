#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/hint_bean.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

class ClickDismiss;
class GameController;
class GenBalloon;
class Man;

// The level's hint engine. It numbers the level's clickables and balloon generators, plays a
// recorded solution back (freezing the game at each step until the shown object is tapped)
// and, in edit mode, records the designer's taps as a new solution.
class HintHelpter : public engine::Behaviour {
 public:
  static constexpr std::int32_t UNDEFINEOBJ = HintBean::UNDEFINEOBJ;
  // Start of every recorded step's log line: "<prefix><index>:<time>".
  static constexpr const char* kRecordPrefix = "### HintRecord: ";
  // A step is due this little before its time, so float rounding never costs it a frame.
  static constexpr float kDueSlack = 1e-4f;

  engine::Ref<engine::GameObject> hintHand = {};
  engine::Ref<engine::GameObject> hintMask = {};
  std::vector<engine::Ref<engine::GameObject>> clickableObjs = {};
  // Emptied once its generator has made its balloon.
  std::vector<engine::Ref<GenBalloon>> genBalloonObjs = {};
  std::vector<engine::Ref<engine::GameObject>> genedBalloonObjs = {};
  // Steps recorded in edit mode.
  std::optional<HintBeanList> hintList = {};
  static inline bool reloadFromHintClick = false;
  bool isInHint = false;
  std::vector<engine::Ref<engine::GameObject>> hintObj = {};
  std::int32_t hintIndex = 0;
  static inline bool openEdit = false;

  // Reloads the current level in hint mode.
  void onHint();
  // The tap filter of hint mode: true (and the game goes on) only for the object shown now.
  bool check(engine::GameObject* obj);
  void onGenBalloon(engine::GameObject* generator, engine::GameObject* balloon);
  void showHint();

  // "Hints/Release/<section>/<scene>" for a level scene.
  static std::string hintResourcePath(const std::string& sceneName);
  // The catalogue section a level scene belongs to (the current one when it is not listed).
  static std::string sectionNameOf(const std::string& sceneName);
  // The name of this engine's level scene.
  std::string levelName() const;
  // Whether this level has a hint resource (asked without logging a miss).
  bool hasHintResource() const;

  // The object the hand shows while the game waits for its tap; null otherwise.
  engine::GameObject* shownObject() const;
  // Seconds of game time since this level was loaded, as steps count them.
  float levelTime() const { return levelTime_; }
  // Whether steps of a hint are still to be shown.
  bool isPlayingBack() const {
    return isInHint && static_cast<std::size_t>(hintIndex) < playback_.size();
  }
  // The steps being played back (empty outside hint mode).
  const std::vector<HintBean>& playback() const { return playback_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void buildIndices();
  void showDueStep();
  void placeHand(engine::GameObject& target);
  void hideHand();
  void recordTap();
  void record(engine::GameObject& object);
  void saveRecording();
  void onDismissed(engine::GameObject* object);

  std::vector<HintBean> playback_;
  float levelTime_ = 0;
  bool showing_ = false;
  bool recordingClosed_ = false;
  engine::Ref<GameController> controller_;
  engine::Ref<Man> man_;
  engine::Ref<ClickDismiss> dispatcher_;
  // What the tap dispatcher removed this frame, for a press it handled before we looked.
  engine::Ref<engine::GameObject> dismissed_;
  long dismissedFrame_ = -1;
};
