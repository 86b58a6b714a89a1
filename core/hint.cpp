/*
 * Keeps a HUD label in step with the stored hint balance. updateHint changes the balance and
 * announces it; each counter subscribed since awake then compares the stored value with the one it
 * shows and counts towards it.
 */
#include "core/hint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/balance.hpp"
#include "core/hint_effect.hpp"
#include "core/message_manager.hpp"
#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "frontend/sound_manager.hpp"

SPLASH_COMPONENT(Hint)
    .field("hintTxt", &Hint::hintTxt)
    .field("icon", &Hint::icon)
    .field("anchor", &Hint::anchor)
    .field("effect", &Hint::effect);

namespace {

// Subscribing and unsubscribing both build their delegate here, so the two bind the same object
// and method.
MessageManager::funsig<> handlerOf(Hint* hint) {
  return MessageManager::funsig<>::bind(hint, &Hint::onHintUpdate);
}

}  // namespace

void Hint::updateHint(std::int32_t updatedHint, const std::string& /*from*/) {
  addAndPublish(Balance::hints(), updatedHint);
}

void Hint::awake() {
  MessageManager::instance().Subscribe(MessageManager::Event::HINT_UPDATE, handlerOf(this));
}

void Hint::onDestroy() {
  MessageManager::instance().Unsubscribe(MessageManager::Event::HINT_UPDATE, handlerOf(this));
}

void Hint::start() {
  show(PrefManager::getHintCount());
  if (auto* canvas = gameObject().getComponentInParent<engine::Canvas>())
    layer = canvas->sortingOrder;
}

void Hint::show(std::int32_t count) {
  hintCount = count;
  if (hintTxt) hintTxt->text = std::to_string(count);
}

void Hint::onHintUpdate() {
  std::int32_t stored = PrefManager::getHintCount();
  // hintCount is the number on the label, not the balance: from 3 to 5 celebrates, from 5 to 3
  // only counts down.
  if (stored > hintCount) {
    SoundManager::Instance()->playSound(SoundManager::Sound::hints);
    if (anchor) makeHudEffect(effect, *anchor, layer + 1);
    if (icon) pulseIcon(*icon, 1.2f, 0.2f, 0.1f);
  }
  // A count still running is stopped first, so two tweens never write the label at once; the new
  // one sets off from the number last shown.
  counting_.kill();
  float from = static_cast<float>(hintCount);
  counting_ = engine::Tweens::value(
      this, from, static_cast<float>(stored),
      {.duration = kCountTime, .ease = engine::Ease::Linear, .time = engine::TimeKind::Real},
      [this](float v) { show(static_cast<std::int32_t>(std::lround(v))); },
      [this, stored] { show(stored); });
}
