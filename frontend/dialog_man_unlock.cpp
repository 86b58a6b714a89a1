/*
 * Celebrates an unlocked skin, and for level or video skins animates the progress towards the next
 * one. start dresses the figure from the static unlockManID; when unlockFrom names a level or
 * video source and nextMan is set, setNextManValue hides the buttons and schedules the progress
 * coroutine, which brings them back at its end. The opener therefore has to supply these values
 * before start. Delays and tweens run on real time, so they go on while game time is stopped.
 */
#include "frontend/dialog_man_unlock.hpp"

#include <algorithm>

#include "core/pref_manager.hpp"
#include "core/real_time_particle.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/system/application.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "frontend/dialog_parts.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/sound_manager.hpp"
#include "platform/settings/settings.hpp"

SPLASH_COMPONENT(DialogManUnlock)
    .base<Dialog>()
    .field("man", &DialogManUnlock::man)
    .field("useNowBtn", &DialogManUnlock::useNowBtn)
    .field("latterBtn", &DialogManUnlock::latterBtn)
    .field("levelDesc", &DialogManUnlock::levelDesc)
    .field("videoDesc", &DialogManUnlock::videoDesc)
    .field("levelDescTxt", &DialogManUnlock::levelDescTxt)
    .field("videoDescTxt", &DialogManUnlock::videoDescTxt)
    .field("levelProgressTxt", &DialogManUnlock::levelProgressTxt)
    .field("videoProgressTxt", &DialogManUnlock::videoProgressTxt)
    .field("levelProgressImg", &DialogManUnlock::levelProgressImg)
    .field("videoProgressImg", &DialogManUnlock::videoProgressImg)
    .field("levelManShortCut", &DialogManUnlock::levelManShortCut)
    .field("videoManShortCut", &DialogManUnlock::videoManShortCut)
    .field("unlockFrom", &DialogManUnlock::unlockFrom);
SPLASH_METHOD(DialogManUnlock, onUseNow);
SPLASH_METHOD(DialogManUnlock, onLater);

namespace {

engine::TweenDef realTime(float duration) {
  return engine::TweenDef{.duration = duration, .time = engine::TimeKind::Real};
}

void scaleTo(engine::GameObject* object, float scale, float duration) {
  if (object) engine::Tweens::scale(*object, {scale, scale}, realTime(duration));
}

std::int32_t canvasOrder(const engine::GameObject& object) {
  auto* canvas = object.getComponent<engine::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

// Walks the tree depth first. The order is added to what each child already has, which keeps the
// layers of the figure apart: with order 10, sprites at 0 and 2 end at 11 and 13. For the same
// reason a second call on the same figure would lift it again.
void DialogManUnlock::redeal(engine::GameObject& obj, std::int32_t order,
                             const std::string& manID) {
  auto& skins = ManStyleManager::instance();
  for (auto& child : obj.children()) {
    if (auto* sprite = child->getComponent<engine::SpriteRenderer>()) {
      sprite->sortingOrder += order + 1;
      if (sprite->sprite) sprite->sprite = skins.getSkinSprite(sprite->sprite->name, manID);
    } else if (auto* image = child->getComponent<engine::Image>()) {
      // The dialogs draw their figures as UI pictures; those follow the skin the same way.
      if (image->sprite) image->sprite = skins.getSkinSprite(image->sprite->name, manID);
    }
    if (auto* particles = child->getComponent<engine::ParticleSystem>()) {
      particles->sortingOrder += order + 1;
      // Checked first so that a child that already carries the component does not get a second
      // one.
      if (!child->getComponent<RealTimeParticle>()) child->addComponent<RealTimeParticle>();
    }
    redeal(*child, order, manID);
  }
}

void DialogManUnlock::start() {
  Dialog::start();
  baseOrder = canvasOrder(gameObject());
  if (man) redeal(*man, baseOrder, unlockManID);
  dialog_parts::setActive(levelDesc, false);
  dialog_parts::setActive(videoDesc, false);
  if (unlockFrom != FROM_OTHER) setNextManValue();
  SoundManager::Instance()->playSound(SoundManager::Sound::characterunlock);
}

// Without a next skin it returns before touching the buttons, so they stay usable from the start.
// Otherwise they are hidden until progress shows them again, which keeps the player from leaving
// in the middle of the animation through them.
void DialogManUnlock::setNextManValue() {
  if (!nextMan) return;
  if (useNowBtn) useNowBtn->gameObject().setActive(false);
  if (latterBtn) latterBtn->gameObject().setActive(false);
  const bool level = unlockFrom == FROM_LEVEL;
  after(
      1.5f, [this, level] { startCoroutine(progress(level)); }, engine::TimeKind::Real);
}

// Reads nextMan without a check of its own, so it may only be started through setNextManValue,
// which has made sure of it. The flag selects one of two parallel sets of widgets, and the steps
// after that are the same for both.
engine::Routine DialogManUnlock::progress(bool level) {
  auto& desc = level ? levelDesc : videoDesc;
  auto& descTxt = level ? levelDescTxt : videoDescTxt;
  auto& progressTxt = level ? levelProgressTxt : videoProgressTxt;
  auto& progressImg = level ? levelProgressImg : videoProgressImg;
  auto& shortCut = level ? levelManShortCut : videoManShortCut;
  const std::int32_t done =
      level ? PrefManager::getLevelPassed() : PrefManager::getVideoWatchedCount();
  // At least 1, because it divides the ratio below; the texts still show the configured
  // unlockValue.
  const std::int32_t needed = std::max(nextMan->unlockValue, 1);

  if (shortCut)
    shortCut->sprite =
        ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, nextMan->manID);
  dialog_parts::setText(
      descTxt, LocalizationManager::Instance()->getLocalizeStringFormat(
                   level ? "level_unlock_man_des" : "video_unlock_man_des", nextMan->unlockValue));
  dialog_parts::setText(progressTxt,
                        std::to_string(done) + "/" + std::to_string(nextMan->unlockValue));
  if (progressImg) progressImg->fillAmount = 0;
  if (desc) {
    desc->setActive(true);
    desc->transform().localScale({0, 0});
  }
  // A small pop: from 0 up to 1.2, then back to 1. Each wait matches the length of its tween, so
  // the second scale starts only when the first has ended.
  scaleTo(desc.get(), 1.2f, 0.12f);
  co_await engine::realSeconds(0.12f);
  scaleTo(desc.get(), 1.0f, 0.083f);
  co_await engine::realSeconds(0.083f);
  co_await engine::realSeconds(0.3f);

  // The ratio is also the duration in seconds, so a fuller bar takes longer to fill. With 3 of 5
  // done the tween runs to 0.6 in 0.6 s and the wait is 1.1 s. With 12 of 10 it runs to 1.2 in 1.2
  // s, and the clamp holds the image at full.
  const float ratio = static_cast<float>(done) / static_cast<float>(needed);
  engine::Ref<engine::Image> fill = progressImg;
  engine::Tweens::value(this, 0.0f, ratio, realTime(ratio), [fill](float v) {
    if (fill) fill->fillAmount = std::clamp(v, 0.0f, 1.0f);
  });
  co_await engine::realSeconds(ratio + 0.5f);

  // Both buttons pop in together with the same two-step scale as the description; one that is not
  // assigned is skipped.
  for (auto* button : {useNowBtn.get(), latterBtn.get()}) {
    if (!button) continue;
    button->gameObject().setActive(true);
    button->gameObject().transform().localScale({0, 0});
    scaleTo(&button->gameObject(), 1.2f, 0.12f);
  }
  co_await engine::realSeconds(0.12f);
  for (auto* button : {useNowBtn.get(), latterBtn.get()})
    if (button) scaleTo(&button->gameObject(), 1.0f, 0.083f);
}

void DialogManUnlock::onUseNow() {
  ManStyleManager::instance().changeManStyle(unlockManID);
  Close();
}

void DialogManUnlock::onLater() {
  Close();
}

void DialogManUnlock::DoClose() {
  Dialog::DoClose();
  // The base close runs before this test, so it happens for every source. The text has to match
  // the opener's spelling exactly.
  if (from != "dialyReward") return;
  // Another app's store page; until an address is configured there is nothing to open.
  const std::string url = platform::Settings::getString("skins.cross_promotion_url");
  if (!url.empty()) engine::Application::openURL(url);
}
