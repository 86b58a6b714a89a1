#pragma once

#include <cstdint>
#include <string>

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/time/routine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameController;

// The level's hint button: a free hint on the first levels, then one from the balance, or a
// rewarded video when the balance is empty; once a hint has been started on the level it
// becomes the skip button.
class HintUI : public engine::Behaviour {
 public:
  enum Status : std::int32_t { kFree = 0, kPaid = 1, kVideo = 2, kSkip = 3 };
  static constexpr float kShakeRepeat = 3.0f;

  engine::Ref<GameController> controller = {};
  engine::Ref<engine::GameObject> hintVideo = {};
  engine::Ref<engine::GameObject> hintNum = {};
  engine::Ref<engine::Image> hintImg = {};
  engine::Ref<engine::Text> hintTxt = {};
  engine::SpritePtr skipSp = {};
  engine::Ref<engine::GameObject> hintUseHand = {};
  engine::TemplateRef hintImgPartical = {};
  std::int32_t status = kFree;
  // A hint was started in the current run of attempts at this level.
  static inline bool hintUsed = false;

  void onHint();
  // Also the HINT_UPDATE handler.
  void updateStatus();
  void onRewardVideoComplete(const std::string& from);
  void shake();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Whether a hint can be played on this level at all; when not, nothing is spent on one.
  bool hintPlayable() const;
  // Whether a press does anything in the current state; the button looks disabled when not.
  bool canPress() const;
  void startHint();
  void offerVideo();
  engine::Routine shakeRoutine();
};
