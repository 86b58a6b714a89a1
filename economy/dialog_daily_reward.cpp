/*
 * Lays out a cell for each reward day, pays the one that is due and advances the stored progress.
 * Two stored numbers drive it: the count of claimed days, which is also the index of the next
 * prize, and the day number of the last claim, which allows one claim a day. Buttons and video end
 * in onClaim, the video after setting the multiplier flag. start has to run before a claim, since
 * it fills in the skin ids that onClaim pays out.
 */
#include "economy/dialog_daily_reward.hpp"

#include "core/hint.hpp"
#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "economy/ads_control.hpp"
#include "economy/coins.hpp"
#include "economy/daily_reward_item.hpp"
#include "economy/dialog_lottery.hpp"
#include "economy/reward_skins.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(DialogDailyReward)
    .base<Dialog>()
    .field("btn1", &DialogDailyReward::btn1)
    .field("btn2", &DialogDailyReward::btn2)
    .field("claim1", &DialogDailyReward::claim1)
    .field("claim2", &DialogDailyReward::claim2)
    .field("video", &DialogDailyReward::video)
    .field("group", &DialogDailyReward::group)
    .field("items", &DialogDailyReward::items);
SPLASH_METHOD(DialogDailyReward, onClaim);

namespace {

constexpr float kCloseDelay = 0.8f;

std::int32_t amountOf(const std::string& text) {
  try {
    // stoi throws on text without a leading number and on values out of range; either way the
    // amount becomes 0.
    return std::stoi(text);
  } catch (...) {
    engine::Log::error("DialogDailyReward", "day value \"" + text + "\" is not an amount");
    return 0;
  }
}

}  // namespace

bool DialogDailyReward::isClaimable() {
  // Ends the series after the last day, and keeps the table lookups in onClaim below kDays.
  if (PrefManager::getDailyRewardClaimCount() >= kDays) return false;
  // A claim on day 20000 blocks the rest of that day and opens again on 20001. A clock set back
  // gives a negative difference, which blocks as well.
  return Util::GetCurrentTimeInDays() - PrefManager::getLastDailyRewardClaim() > 0;
}

bool DialogDailyReward::isShouldShow() {
  if (!isClaimable()) return false;
  // A last claim of 0 stands for no claim yet, so the first day is offered even without a video;
  // later days need one ready.
  if (PrefManager::getLastDailyRewardClaim() == 0) return true;
  return AdsControl::GetRewardAvailable();
}

void DialogDailyReward::awake() {
  Dialog::awake();
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogDailyReward::onRewardVideoComplete);
}

void DialogDailyReward::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogDailyReward::onRewardVideoComplete);
  // Repeated from DoClose, because the dialog can also be destroyed without closing, for instance
  // with its scene.
  isShowing = false;
  Dialog::onDestroy();
}

void DialogDailyReward::start() {
  Dialog::start();
  const std::vector<std::string> skins = reward_skins::daily();
  std::size_t nextSkin = 0;
  for (std::int32_t i = 0; i < kDays; ++i)
    if (types[i] == MAN && nextSkin < skins.size()) values[i] = skins[nextSkin++];

  const std::int32_t c = PrefManager::getDailyRewardClaimCount();
  // Skins and spins have no amount to multiply, so these days swap the first button object for the
  // second. The range check matters when all days are claimed and c equals kDays.
  if (c >= 0 && c < kDays && (types[c] == MAN || types[c] == LOTTERY)) {
    if (btn1) btn1->setActive(false);
    if (btn2) btn2->setActive(true);
  }
  for (std::int32_t i = 0; i < kDays; ++i) {
    // The cast turns a negative kind into a huge index, so the single upper bound check catches it
    // too.
    const auto kind = static_cast<std::size_t>(types[i]);
    if (kind >= items.size() || !items[kind]) {
      engine::Log::error("DialogDailyReward",
                         "no day cell template for kind " + std::to_string(types[i]));
      continue;
    }
    engine::GameObject* cell = items[kind].instantiate(group.get());
    auto* item = cell ? cell->getComponent<DailyRewardItem>() : nullptr;
    if (!item) continue;
    // Both must reach the cell before its own start, which reads them once.
    item->index = i;
    item->value = values[i];
  }
  AdsControl::HideBanner();
  isShowing = true;
}

void DialogDailyReward::onClaim() {
  // Both claim buttons, the video and a second press of the same frame reach here: one pays.
  if (claimed_ || isClosing()) return;
  // Comes before the claim check, so no button can be pressed again while the dialog closes
  // without paying.
  for (auto* button : {&claim1, &claim2, &video})
    if (*button) (*button)->interactable = false;
  if (!isClaimable()) {
    engine::Log::warning("DialogDailyReward", "no day to claim today");
    Close();
    return;
  }
  claimed_ = true;
  // Read before the count moves on: with 3 days claimed, entry 3 is paid and 4 is stored.
  const std::int32_t c = PrefManager::getDailyRewardClaimCount();
  const std::int32_t kind = types[c];
  const std::string& value = values[c];
  DialogController* dialogs = DialogController::instance.get();
  if (kind == MAN) {
    reward_skins::unlockAndCelebrate(value, "s", DialogShow::REPLACE_CURRENT);
  } else if (kind == LOTTERY) {
    if (dialogs) {
      dialogs->ShowDialog(DialogType::lottery, DialogShow::REPLACE_CURRENT, kLotterySource);
    } else {
      engine::Log::error("DialogDailyReward", "no DialogController in the scene; the spin is lost");
    }
  } else {
    // Despite its name the flag triples: a value of 50 pays 150 after the video and 50 without it.
    const std::int32_t amount = amountOf(value) * (doubled ? 3 : 1);
    if (kind == COIN_ADD) {
      Coins::updateCoin(amount, "dailyReward");
    } else {
      Hint::updateHint(amount, "dailyReward");
    }
    // Only amounts close the dialog from here; the other prizes ask for a dialog that replaces
    // this one. Real time lets the delay end while game time stands still.
    after(
        kCloseDelay, [this] { Close(); }, engine::TimeKind::Real);
  }
  // Reached by each kind of prize, so the next index and today's day number are stored together
  // and isClaimable turns false until tomorrow.
  PrefManager::setDailyRewardClaimCount(c + 1);
  PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
}

void DialogDailyReward::onRewardVideoComplete(const std::string& from) {
  // After a payout the flag must stay as it was, so a late reward is ignored.
  if (from != kVideoSource || claimed_) return;
  doubled = true;
  onClaim();
}

void DialogDailyReward::DoClose() {
  Dialog::DoClose();
  isShowing = false;
  // A lottery on screen keeps the banner hidden, so closing this dialog must not bring it back.
  if (!DialogLottery::isShowing) AdsControl::ShowBanner();
}
