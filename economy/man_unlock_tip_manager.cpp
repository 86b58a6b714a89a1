/*
 * Turns passed levels and watched reward videos into unlocked skins and queues a celebration for
 * each unlock. Both event handlers go through unlockNext, which records the unlock at once and
 * appends to three parallel vectors. showManUnlockTip takes from their front, and closing one
 * celebration schedules the next while others wait. awake makes the subscriptions and copies the
 * skin lists that the handlers work from, and onDestroy takes the subscriptions back.
 */
#include "economy/man_unlock_tip_manager.hpp"

#include <algorithm>

#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_man_unlock.hpp"

SPLASH_COMPONENT(ManUnlockTipManager);

namespace {

// Subscribe and Unsubscribe each build their delegate here, from the same object and method, so
// that both name the same handler.
MessageManager::funsig<> levelHandler(ManUnlockTipManager* manager) {
  return MessageManager::funsig<>::bind(manager, &ManUnlockTipManager::onNewLevelPassed);
}

bool isUnlocked(const std::vector<std::string>& unlocked, const std::string& id) {
  return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

}  // namespace

void ManUnlockTipManager::awake() {
  _instance = engine::Ref<ManUnlockTipManager>(this);
  if (auto* ads = AdsControl::Instance()) {
    ads_ = engine::Ref<AdsControl>(ads);
    ads->onRewardVideoComplete.add(this, &ManUnlockTipManager::onRewardVideoComplete);
  }
  MessageManager::instance().Subscribe(MessageManager::Event::NEW_LEVEL_PASSED, levelHandler(this));
  levelMans = ManStyleManager::instance().getMansByType(ManConfig::TYPE_LEVEL);
  videoMans = ManStyleManager::instance().getMansByType(ManConfig::TYPE_VIDEO);
}

void ManUnlockTipManager::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &ManUnlockTipManager::onRewardVideoComplete);
  MessageManager::instance().Unsubscribe(MessageManager::Event::NEW_LEVEL_PASSED,
                                         levelHandler(this));
  // A manager that has already been replaced leaves the reference to its successor alone.
  if (_instance.get() == this) _instance = {};
}

// Unlocks at most one skin per call. Only the first locked skin in list order is compared with
// `reached`: with values 5 and 10 both locked and `reached` at 12, this call unlocks the first and
// the next call the second.
void ManUnlockTipManager::unlockNext(const std::vector<ManConfig>& kind, std::int32_t reached,
                                     std::int32_t from) {
  const auto unlocked = PrefManager::getUnlockedMan();
  auto next = std::find_if(kind.begin(), kind.end(),
                           [&](const ManConfig& m) { return !isUnlocked(unlocked, m.manID); });
  if (next == kind.end() || reached < next->unlockValue) return;
  PrefManager::unlockMan(next->manID);
  // The three vectors share one index per celebration, so they must grow and shrink together.
  unlockedManShow.push_back(next->manID);
  unlockedManType.push_back(from);
  // This is the neighbour in the list, whether locked or not; the last skin has none.
  auto following = std::next(next);
  unlockedManNext.push_back(following == kind.end() ? std::nullopt
                                                    : std::optional<ManConfig>(*following));
}

void ManUnlockTipManager::onNewLevelPassed() {
  unlockNext(levelMans, PrefManager::getLevelPassed(), DialogManUnlock::FROM_LEVEL);
}

void ManUnlockTipManager::onRewardVideoComplete(const std::string& from) {
  const std::int32_t watched = PrefManager::getVideoWatchedCount() + 1;
  PrefManager::setVideoWatchedCount(watched);
  unlockNext(videoMans, watched, DialogManUnlock::FROM_VIDEO);
  if (from == "hint") videoFromHint = true;
}

bool ManUnlockTipManager::showManUnlockTip() {
  if (videoFromHint) {
    // A video watched for a hint must not interrupt the level it helps with.
    videoFromHint = false;
    return false;
  }
  if (unlockedManShow.empty()) return false;
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("skins", "no DialogController in the scene; the new skin is shown later");
    return false;
  }
  DialogManUnlock::unlockManID = unlockedManShow.front();
  const std::int32_t from = unlockedManType.front();
  const std::optional<ManConfig> next = unlockedManNext.front();
  // The front entries were copied out above because erasing them destroys the originals. They go
  // before the dialog opens, so the emptiness check below counts only the celebrations still
  // waiting, and the last one adds no close handler.
  unlockedManShow.erase(unlockedManShow.begin());
  unlockedManType.erase(unlockedManType.begin());
  unlockedManNext.erase(unlockedManNext.begin());

  Dialog* dialog = dialogs->GetDialog(DialogType::manUnlock, "");
  if (auto* celebration = dynamic_cast<DialogManUnlock*>(dialog)) {
    celebration->unlockFrom = from;
    celebration->nextMan = next;
  }
  if (dialog && !unlockedManShow.empty())
    dialog->onDialogClosed.add(this, &ManUnlockTipManager::onCelebrationClosed);
  dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
  return true;
}

void ManUnlockTipManager::onCelebrationClosed(Dialog*) {
  // The timer belongs to the manager, so a celebration never outlives it.
  after(
      0.1f, [this] { showManUnlockTip(); }, engine::TimeKind::Real);
}
