/*
 * Slides a banner down and back up; one flag stays set from the first show until the return slide
 * has ended, so shows requested in between are ignored.
 */
#include "core/useless_click_hint.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/tween.hpp"

SPLASH_COMPONENT(UselessClickHint);

void UselessClickHint::showHint() {
  if (showed) return;
  showed = true;
  engine::Vec3 at = transform().position();
  engine::Tweens::move(gameObject(), at - engine::Vec3(0, kTravel), {.duration = ANIM_TIME});
  // This wait starts together with the slide down, so the banner rests for 2.0 - 0.5 = 1.5 s
  // before it moves back.
  after(kShowTime, [this] { hideHint(); });
}

void UselessClickHint::hideHint() {
  engine::Vec3 at = transform().position();
  engine::Tweens::move(gameObject(), at + engine::Vec3(0, kTravel), {.duration = ANIM_TIME},
                       [this] { showed = false; });
}
