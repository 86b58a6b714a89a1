/*
 * Runs the coin chest on screen. Each frame setValue() derives the elapsed seconds from the stored
 * begin time, and the texts, claim button, shine and progress all follow from that number through
 * TimeGoldFill, so no running counter can drift. onClaim() restarts the begin time and either pays
 * at once or hands the amount to the triple offer dialog, whose result comes back through
 * payChest().
 */
#include "economy/time_gold.hpp"

#include <cmath>

#include "core/pref_manager.hpp"
#include "core/util.hpp"
#include "economy/canvas_layer.hpp"
#include "economy/coins.hpp"
#include "economy/dialog_lottery_tripple.hpp"
#include "economy/remote_config.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"

SPLASH_COMPONENT(TimeGold)
    .field("time", &TimeGold::time)
    .field("value", &TimeGold::value)
    .field("claim", &TimeGold::claim)
    .field("progress", &TimeGold::progress)
    .field("shine", &TimeGold::shine)
    .field("particalOne", &TimeGold::particalOne)
    .field("particalFull", &TimeGold::particalFull)
    .field("particalAnchor", &TimeGold::particalAnchor);
SPLASH_METHOD(TimeGold, onClaim);

namespace {

void payChest(std::int32_t amount) {
  Coins::updateCoin(amount, TimeGold::kVideoSource);
}

}  // namespace

void TimeGold::start() {
  const RemoteConfig* config = RemoteConfig::Instance();
  // The filling, begin time and canvas layer must all be set before setValue(), which computes
  // with the first two and may already start the full effect, whose sorting order uses the third.
  fill_ = TimeGoldFill::from(config->timeGold_total, config->timeGold_count);
  timeStart = PrefManager::getTimeGoldBeginTime();
  canvasLayer = getCanvasLayers();
  setValue();
}

void TimeGold::update() {
  setValue();
}

std::int32_t TimeGold::getCanvasLayers() const {
  return canvasLayerAbove(gameObject());
}

void TimeGold::setValue() {
  // The clamp returns exactly maxTime for a finished chest, which the equality test in full()
  // depends on.
  timeUsed = fill_.clampUsed(Util::GetCurrentTimeInDouble() - timeStart);
  setTimeLeftValue();
  // Must come before the claim button is switched, since that test reads the coinAdd updated here.
  setCoinValue();
  if (claim) claim->gameObject().setActive(coinAdd >= fill_.leastClaim());
  if (shine) shine->setActive(fill_.full(timeUsed));
  // Shows the position within the current 10-second cycle, not the whole filling: 37 seconds give
  // 0.7. A full 7200-second chest shows 0.
  if (progress)
    progress->fillAmount =
        static_cast<float>(std::fmod(timeUsed, static_cast<double>(oneCircleTime)) / oneCircleTime);
}

void TimeGold::setTimeLeftValue() {
  if (!time) return;
  time->text = fill_.full(timeUsed) ? LocalizationManager::Instance()->getLocalizeString("full")
                                    : fill_.timeLeftText(timeUsed);
}

void TimeGold::setCoinValue() {
  const std::int32_t added = fill_.coinsAt(timeUsed);
  const bool full = fill_.full(timeUsed);
  // Requiring a nonzero old amount keeps the effect from playing when the dialog opens on a partly
  // filled chest, or on the first coins after a claim. The step that fills the chest plays only
  // the full effect.
  if (coinAdd != 0 && coinAdd != added && !full) {
    burst(particalOne);
  } else if (full && !fullParitcal) {
    // Keeping the reference makes the effect start once per filling. If burst() made nothing, the
    // reference stays empty and the next frame tries again.
    fullParitcal = burst(particalFull);
  }
  coinAdd = added;
  if (value) value->text = TimeGoldFill::valueText(coinAdd);
}

engine::GameObject* TimeGold::burst(const engine::TemplateRef& effect) {
  if (!effect || !particalAnchor) return nullptr;
  engine::GameObject* made = effect.instantiate(particalAnchor->parent());
  if (!made) return nullptr;
  made->transform().position(particalAnchor->transform().position());
  // Adds to the template's own order instead of replacing it, which lifts the effect by the
  // dialog's layer.
  if (auto* renderer = made->getComponent<engine::Renderer>())
    renderer->sortingOrder += canvasLayer;
  return made;
}

void TimeGold::onClaim() {
  if (coinAdd < fill_.leastClaim()) return;
  // Clearing the reference as well lets the next filling start its own full effect.
  if (fullParitcal) {
    engine::destroy(*fullParitcal);
    fullParitcal.reset();
  }
  PrefManager::setTimeGoldBeginTime();
  // Read back from the player record so that this widget counts from the same moment that was
  // stored.
  timeStart = PrefManager::getTimeGoldBeginTime();
  const std::int32_t amount = coinAdd;
  // Emptied at once: a second press in the same frame finds nothing left to pay.
  coinAdd = 0;
  // With 2000 coins per filling, half is 1000: a claim of 999 is paid here, while 1000 goes on to
  // the offer.
  if (amount < fill_.half()) {
    Coins::updateCoin(amount, "timeGold");
    return;
  }
  DialogController* dialogs = DialogController::instance.get();
  auto* offer =
      dialogs
          ? dynamic_cast<DialogLotteryTripple*>(dialogs->GetDialog(DialogType::lotteryTripple, ""))
          : nullptr;
  if (!offer) {
    // Nothing the player earned is lost: without the offer the chest pays plainly.
    engine::Log::error(
        "TimeGold", "no triple offer to show; the chest pays " + std::to_string(amount) + " coins");
    Coins::updateCoin(amount, "timeGold");
    return;
  }
  // Amount, source and result handler are set before the dialog is shown. From here on nothing is
  // paid directly; the coins arrive when the dialog calls payChest().
  offer->coins = amount;
  offer->setVideoType(kVideoSource);
  offer->onResult.add(DialogLotteryTripple::ResultHandler::bind(&payChest));
  dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
}
