#include "core/props/rotate_segment.hpp"

#include <cmath>
#include <string>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "engine/time/tween.hpp"

SPLASH_COMPONENT(RotateSegment)
    .field("angles", &RotateSegment::angles)
    .field("times", &RotateSegment::times)
    .field("beginTime", &RotateSegment::beginTime)
    .field("isCircle", &RotateSegment::isCircle)
    .field("lastCircleTime", &RotateSegment::lastCircleTime);

void RotateSegment::start() {
  if (angles.empty() || times.empty() || angles.size() != times.size()) {
    engine::Log::warning("props", "RotateSegment on " + gameObject().path() + ": " +
                                      std::to_string(angles.size()) + " angles and " +
                                      std::to_string(times.size()) +
                                      " times, needs equal lists; it does not turn");
    return;
  }
  angles.insert(angles.begin(), transform().localRotation());
  if (isCircle) {
    times.push_back(lastCircleTime);
  } else {
    // Out and back: the inner angles again in reverse, and the legs' times mirrored. With a
    // single angle this is the swing back over the same time.
    const std::size_t n = angles.size();
    for (std::size_t i = n - 2; n > 2 && i >= 1; --i)
      angles.push_back(angles[i]);
    times.insert(times.end(), times.rbegin(), times.rend());
  }
  after(beginTime, [this] { realRotate(); });
}

void RotateSegment::realRotate() {
  if (angles.empty() || times.empty()) return;
  std::size_t count = angles.size();
  float to = angles[(static_cast<std::size_t>(index) + 1) % count];
  float duration = times[static_cast<std::size_t>(index) % times.size()];
  float from = transform().localRotation();
  // The shortest way: a turn of at most half a circle either side.
  float delta = std::remainder(to - from, 360.0f);
  engine::Tweens::value(
      this, from, from + delta, engine::TweenDef{.duration = duration},
      [this](float degrees) { transform().localRotation(degrees); },
      [this, count] {
        index = static_cast<int>((static_cast<std::size_t>(index) + 1) % count);
        realRotate();
      });
}
