#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/man_config.hpp"
#include "engine/object/behaviour.hpp"

class AdsControl;
class Dialog;

// Unlocks the level skins as levels are passed and the video skins as rewarded videos are
// watched, and keeps their celebrations until the next level starts. Lives with the persistent
// services; the pending celebrations are not stored.
class ManUnlockTipManager : public engine::Behaviour {
 public:
  static inline engine::Ref<ManUnlockTipManager> _instance = {};
  // The live manager, or null before the first scene made the services.
  static ManUnlockTipManager* instance() { return _instance.get(); }

  std::vector<std::string> unlockedManShow = {};
  std::vector<std::int32_t> unlockedManType = {};
  std::vector<std::optional<ManConfig>> unlockedManNext = {};
  bool videoFromHint = false;
  std::vector<ManConfig> levelMans = {};
  std::vector<ManConfig> videoMans = {};

  void awake() override;
  void onDestroy() override;

  // Shows the next pending celebration; true when a dialog was shown.
  bool showManUnlockTip();

  void onNewLevelPassed();
  void onRewardVideoComplete(const std::string& from);
  void onCelebrationClosed(Dialog* dialog);

 private:
  engine::Ref<AdsControl> ads_ = {};

  // The first skin of `kind` still locked, when `reached` has come to its value.
  void unlockNext(const std::vector<ManConfig>& kind, std::int32_t reached, std::int32_t from);
};
