#include "economy/coins.hpp"

#include <cmath>

#include "core/balance.hpp"
#include "core/hint_effect.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/canvas_layer.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/text.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Coins)
    .field("coinTxt", &Coins::coinTxt)
    .field("icon", &Coins::icon)
    .field("anchor", &Coins::anchor)
    .field("effect", &Coins::effect);

namespace {

MessageManager::funsig<> handlerOf(Coins* coins) {
  return MessageManager::funsig<>::bind(coins, &Coins::onCoinUpdate);
}

}  // namespace

void Coins::updateCoin(std::int32_t updatedCoin, const std::string& /*from*/) {
  addAndPublish(Balance::coins(), updatedCoin);
}

void Coins::awake() {
  MessageManager::instance().Subscribe(MessageManager::Event::COIN_UPDATE, handlerOf(this));
}

void Coins::onDestroy() {
  MessageManager::instance().Unsubscribe(MessageManager::Event::COIN_UPDATE, handlerOf(this));
}

void Coins::start() {
  show(PrefManager::getCoin());
  layer = getCanvasLayers();
}

std::int32_t Coins::getCanvasLayers() const {
  return canvasLayerAbove(gameObject());
}

void Coins::show(std::int32_t count) {
  coinCount = count;
  if (coinTxt) coinTxt->text = std::to_string(count);
}

void Coins::onCoinUpdate() {
  if (coinCount < PrefManager::getCoin()) celebrate();
  showTextEffect(PrefManager::getCoin());
}

void Coins::celebrate() {
  SoundManager::Instance()->playSound(SoundManager::Sound::coins);
  // Placed where the anchor shows on the screen and not parented to the counter: the burst
  // outlives a counter that goes with its dialog.
  if (anchor) makeHudEffect(effect, *anchor, layer + 1);
  if (icon) pulseIcon(*icon, 1.8f, 0.1f, 0.05f);
}

void Coins::showTextEffect(std::int32_t end) {
  // A count still running is left alone: both write the number until the earlier one ends,
  // and the later one, ending last, leaves the stored balance on screen.
  engine::Tweens::value(
      this, static_cast<float>(coinCount), static_cast<float>(end),
      {.duration = kCountTime, .time = engine::TimeKind::Real},
      [this](float v) { show(static_cast<std::int32_t>(std::lround(v))); },
      [this, end] { show(end); });
}
