/*
 * Runs a prize wheel from opening to payment. onSpin fixes the result before the wheel moves, the
 * rotation merely shows it, and onSpinComplete pays it as a skin, hints or coins. A spin starts
 * from a button or a finished rewarded video, and spinning_ keeps two spins from overlapping.
 * Larger coin prizes go to the triple offer, which reports back the sum to pay. The ad banner is
 * hidden in start and returns in DoClose unless the daily reward is showing.
 */
#include "economy/dialog_lottery.hpp"

#include "core/hint.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/coins.hpp"
#include "economy/dialog_daily_reward.hpp"
#include "economy/dialog_lottery_tripple.hpp"
#include "economy/remote_config.hpp"
#include "economy/reward_skins.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/image.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(DialogLottery)
    .base<Dialog>()
    .field("btnLater", &DialogLottery::btnLater)
    .field("btnSpin", &DialogLottery::btnSpin)
    .field("btnSpin1", &DialogLottery::btnSpin1)
    .field("lottery", &DialogLottery::lottery)
    .field("skin", &DialogLottery::skin)
    .field("skinObj", &DialogLottery::skinObj)
    .field("replaceObj", &DialogLottery::replaceObj);
SPLASH_METHOD(DialogLottery, onSpin);

namespace {

constexpr const char* kLog = "DialogLottery";

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// std::stoi throws on text without a leading number or beyond the int range; such a sector pays 0
// instead of letting the exception escape.
std::int32_t amountOf(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    engine::Log::error(kLog, "sector value \"" + text + "\" is not an amount");
    return 0;
  }
}

// A free function, so the payment needs no live wheel. The amount is the offer's final sum, plain
// or already tripled, and must not be multiplied again.
void payTripled(std::int32_t amount) {
  Coins::updateCoin(amount, "LotteryTripple");
}

}  // namespace

std::minstd_rand& DialogLottery::draws() {
  // The default seed is fixed, so every run of the program draws the same sequence, carried on
  // from one wheel to the next.
  static std::minstd_rand engine;
  return engine;
}

// The first bound above r wins, so a sector's chance is its bound less the one before. For r = 72
// the bounds up to 65 fail and 73 holds: sector 5, which covers 65 to 72, or 8 in 100.
std::int32_t DialogLottery::sectorOf(std::int32_t r) const {
  for (std::int32_t i = 0; i < kSectors; ++i)
    if (r < chance[i]) return i;
  return kSectors - 1;
}

// The half step stops the wheel in the middle of a sector, not on its edge. A step is 45 degrees,
// so sector 4 gives -(1800 + 180 + 22.5) = -2002.5.
float DialogLottery::stopAngle(std::int32_t sector) {
  constexpr float step = 360.0f / kSectors;
  return -(kTurns + step * static_cast<float>(sector) + step / 2);
}

void DialogLottery::awake() {
  Dialog::awake();
  ads_ = AdsControl::Instance();
  if (ads_) ads_->onRewardVideoComplete.add(this, &DialogLottery::onRewardVideoComplete);
}

void DialogLottery::onDestroy() {
  if (ads_) ads_->onRewardVideoComplete.remove(this, &DialogLottery::onRewardVideoComplete);
  isShowing = false;
  Dialog::onDestroy();
}

void DialogLottery::start() {
  Dialog::start();
  // A video is asked for only when the remote setting is 1, the wheel has been used before and the
  // daily reward did not open it. Exactly one of the two spin buttons is then shown.
  const bool byVideo = RemoteConfig::Instance()->freePrize_status == 1 &&
                       PrefManager::isLotteryUsed() && from != DialogDailyReward::kLotterySource;
  setActive(btnSpin, !byVideo);
  setActive(btnSpin1, byVideo);
  setActive(btnLater, false);
  refreshSkin();
  AdsControl::HideBanner();
  isShowing = true;
}

// Settles the last sector's type and value together, since onSpinComplete reads the value as a
// skin id or an amount depending on the type. onSpin calls it again so that a repeated spin offers
// the skin that is next at that moment.
void DialogLottery::refreshSkin() {
  const std::string id = reward_skins::firstLockedLotterySkin();
  if (!id.empty()) {
    types[kSkinSector] = MAN;
    values[kSkinSector] = id;
    if (skin) skin->sprite = reward_skins::thumbnail(id);
    return;
  }
  types[kSkinSector] = COIN_ADD;
  values[kSkinSector] = std::to_string(kSkinReplacementCoins);
  setActive(skinObj, false);
  setActive(replaceObj, true);
}

void DialogLottery::OnBackPressed() {
  // A wheel that waits for a video shows btnSpin1 instead, so it can be left.
  if (spinning_ || (btnSpin && btnSpin->activeSelf())) return;
  Dialog::OnBackPressed();
}

void DialogLottery::onSpin() {
  if (spinning_ || isClosing()) return;
  // Stays set until onSpinComplete, so a press or video that arrives while the wheel turns is
  // ignored.
  spinning_ = true;
  PrefManager::setLotteryUsed();
  refreshSkin();
  setActive(btnSpin, false);
  setActive(btnSpin1, false);
  setActive(btnLater, false);

  // Both ends are included, which gives the 0 to 99 that sectorOf expects. The draw is made even
  // when a scripted result replaces it below.
  std::int32_t result = sectorOf(std::uniform_int_distribution<std::int32_t>(0, 99)(draws()));
  const std::int32_t scripted = PrefManager::getLotteryCount();
  if (scripted == 0) {
    result = 4;
    // The count moves on before the wheel stops, so onSpinComplete sees 1 for the first scripted
    // spin and 2 for the second.
    PrefManager::setLotteryCount(1);
  } else if (scripted == 1) {
    result = 6;
    PrefManager::setLotteryCount(2);
  }
  result_ = result;

  if (lottery) {
    // The tween belongs to the wheel's object, so it ends with the dialog.
    engine::Tweens::rotate(
        *lottery, stopAngle(result),
        {.duration = kSpinTime, .ease = engine::Ease::InOutCubic, .time = engine::TimeKind::Real},
        [this, result] { onSpinComplete(result); });
  } else {
    engine::Log::error(kLog, "the dialog has no wheel; the prize is paid at once");
    onSpinComplete(result);
  }
  SoundManager::Instance()->playSound(SoundManager::Sound::freeprize);
}

void DialogLottery::onSpinComplete(std::int32_t result) {
  // Cleared ahead of the range check, so the back button is freed whatever the result.
  spinning_ = false;
  if (result < 0 || result >= kSectors) return;
  const std::int32_t kind = types[result];
  const std::string& value = values[result];
  if (kind == MAN) {
    reward_skins::unlockAndCelebrate(value, "", DialogShow::OVER_CURRENT);
    showLater();
    return;
  }
  if (kind == HINT_ADD) {
    Hint::updateHint(amountOf(value), "Lottery");
    showLater();
    return;
  }
  const std::int32_t amount = amountOf(value);
  DialogController* dialogs = DialogController::instance.get();
  // The triple offer needs at least 500 coins and a count other than 1. The first scripted spin,
  // 700 coins at count 1, is therefore paid plainly, while the second, 1000 at count 2, gets the
  // offer. Without a dialog controller or an offer of the right type the coins are paid at once.
  auto* offer =
      amount >= 500 && PrefManager::getLotteryCount() != 1 && dialogs
          ? dynamic_cast<DialogLotteryTripple*>(dialogs->GetDialog(DialogType::lotteryTripple, ""))
          : nullptr;
  if (!offer) {
    Coins::updateCoin(amount, "Lottery");
    showLater();
    return;
  }
  // Must be set before ShowDialog, because the offer writes its coin text when it is shown.
  offer->coins = amount;
  // The coins do not depend on the wheel still being there; the close button does.
  offer->onResult.add(DialogLotteryTripple::ResultHandler::bind(&payTripled));
  offer->onResult.add(DialogLotteryTripple::ResultHandler::bindCallable(
      this, 0, [this, alive = engine::Ref<DialogLottery>(this)](std::int32_t) {
        if (alive) showLater();
      }));
  dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
}

void DialogLottery::showLater() {
  setActive(btnLater, true);
}

void DialogLottery::onRewardVideoComplete(const std::string& from) {
  // The event also reports videos of other sources, so the name is checked first.
  if (from == "Spin" || from == "SpinAgain") onSpin();
}

void DialogLottery::DoClose() {
  Dialog::DoClose();
  isShowing = false;
  if (!DialogDailyReward::isShowing) AdsControl::ShowBanner();
}
