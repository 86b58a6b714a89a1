/*
 * Runs all tweens from one list. tick() adds the frame's time to a tween, captures its start once
 * the delay is over, lets sample() turn elapsed time into eased progress and passes that to
 * apply(). When the last run ends, the tween is erased and then onComplete is called. Handles and
 * tick() find tweens by id, since call-backs can change the list and make pointers into it stale.
 */
#include "engine/time/tween.hpp"

#include <algorithm>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "engine/system/scratch.hpp"

namespace engine {

namespace {

struct Tween {
  std::uint64_t id;
  const Object* owner;
  LifeWatch life;
  TweenDef def;
  float elapsed = 0;  // includes the delay
  bool begun = false;
  std::function<void()> begin;       // captures start values once the delay is over
  std::function<void(float)> apply;  // eased progress, may overshoot
  std::function<void()> onComplete;
};

std::vector<Tween> tweens;
std::uint64_t nextId = 1;

// Needs no null check on the owner, because add() gives ownerless tweens a watch as well.
bool gone(const Tween& t) {
  return !t.life.alive();
}

TweenHandle add(const Object* owner, TweenDef def, std::function<void()> begin,
                std::function<void(float)> apply, std::function<void()> onComplete) {
  // An ownerless tween lives until it ends or is killed.
  static const auto forever = std::make_shared<Lifetime>();
  Tween t{nextId++,
          owner,
          owner ? owner->lifetime() : LifeWatch(forever),
          def,
          0,
          false,
          std::move(begin),
          std::move(apply),
          std::move(onComplete)};
  tweens.push_back(std::move(t));
  return TweenHandle(tweens.back().id);
}

// The pointer holds only until the list next grows or shrinks.
Tween* findTween(std::uint64_t id) {
  for (auto& t : tweens)
    if (t.id == id) return &t;
  return nullptr;
}

void callGuarded(const std::function<void()>& fn) {
  try {
    if (fn) fn();
  } catch (const std::exception& e) {
    Log::error("engine", std::string("tween call-back threw: ") + e.what());
  }
}

// Progress of run-local time for a tween that may loop and yoyo; answers whether it is over.
bool sample(const Tween& t, float& progress) {
  // loops counts the repeats after the first run, and a negative value repeats without end. With
  // duration 2, loops 1 and yoyo, 3 seconds of active time give runs = 1.5, so run 1 is half done
  // and plays backwards.
  const TweenDef& d = t.def;
  float active = t.elapsed - d.delay;
  // Avoids dividing by zero and goes straight to the end value, which is 0 when a yoyo's last run
  // is a backward one.
  if (d.duration <= 0) {
    progress = (d.yoyo && d.loops > 0 && d.loops % 2 == 1) ? 0.0f : 1.0f;
    return d.loops >= 0;
  }
  float runs = active / d.duration;
  int run = static_cast<int>(runs);
  bool over = d.loops >= 0 && run > d.loops;
  // A long frame can step past the end: with duration 2 and loops 1, an active time of 5 gives run
  // 2, which is pulled back to run 1 at its full length.
  if (over) run = d.loops;
  float local = over ? 1.0f : runs - static_cast<float>(run);
  // Catches rounding, where the division lands just below loops + 1 although the total time has
  // been reached.
  if (d.loops >= 0 && run == d.loops && active >= d.duration * (d.loops + 1)) {
    local = 1.0f;
    over = true;
  }
  // Runs count from 0, so the odd ones go back. Reversing the input of ease() rather than its
  // result makes them retrace the same curve.
  bool backwards = d.yoyo && (run % 2 == 1);
  progress = ease(d.ease, backwards ? 1 - local : local);
  return over;
}

}  // namespace

bool TweenHandle::active() const {
  return findTween(id_) != nullptr;
}

void TweenHandle::kill(bool complete) {
  Tween* t = findTween(id_);
  if (!t) return;
  // Taken out of the list before the calls below, so active() is already false in them and they
  // may change the list.
  Tween copy = std::move(*t);
  tweens.erase(tweens.begin() + (t - tweens.data()));
  if (complete && !gone(copy)) {
    // A tween killed during its delay has not captured its start yet, and apply() reads it.
    if (!copy.begun && copy.begin) copy.begin();
    // The same end rule as in sample(): an odd number of yoyo loops finishes back at the start.
    float end = (copy.def.yoyo && copy.def.loops > 0 && copy.def.loops % 2 == 1) ? 0.0f : 1.0f;
    copy.apply(ease(copy.def.ease, end));
    callGuarded(copy.onComplete);
  }
}

TweenHandle Tweens::value(const Object* owner, float from, float to, TweenDef def,
                          std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  // The start is fixed by the caller, so there is nothing to capture. Overshoot passes through:
  // from 0 to 10, a progress of 1.1 calls onUpdate with 11.
  return add(
      owner, def, {}, [from, to, onUpdate](float p) { onUpdate(from + (to - from) * p); },
      std::move(onComplete));
}

namespace {
template <class V, class Get, class Set>
TweenHandle poseTween(GameObject& target, V to, TweenDef def, Get get, Set set,
                      std::function<void()> onComplete) {
  // Shared by both lambdas: the first fills it when the delay ends, the second reads it on each
  // step. The tween therefore starts from where the target is then, not from where it was at this
  // call.
  auto from = std::make_shared<V>();
  GameObject* obj = &target;
  return add(
      obj, def, [from, obj, get] { *from = get(*obj); },
      [from, obj, to, set](float p) { set(*obj, *from + (to - *from) * p); },
      std::move(onComplete));
}
}  // namespace

TweenHandle Tweens::move(GameObject& target, Vec3 to, TweenDef def,
                         std::function<void()> onComplete) {
  return poseTween(
      target, to, def, [](GameObject& o) { return o.transform().position(); },
      [](GameObject& o, Vec3 v) { o.transform().position(v); }, std::move(onComplete));
}

TweenHandle Tweens::moveLocal(GameObject& target, Vec3 to, TweenDef def,
                              std::function<void()> onComplete) {
  return poseTween(
      target, to, def, [](GameObject& o) { return o.transform().localPosition(); },
      [](GameObject& o, Vec3 v) { o.transform().localPosition(v); }, std::move(onComplete));
}

TweenHandle Tweens::rotate(GameObject& target, float toDegrees, TweenDef def,
                           std::function<void()> onComplete) {
  // Plain numbers are interpolated, so going from 350 to 10 passes through 180 instead of taking
  // the short way across 360.
  return poseTween(
      target, toDegrees, def, [](GameObject& o) { return o.transform().localRotation(); },
      [](GameObject& o, float v) { o.transform().localRotation(v); }, std::move(onComplete));
}

TweenHandle Tweens::scale(GameObject& target, Vec2 to, TweenDef def,
                          std::function<void()> onComplete) {
  return poseTween(
      target, to, def, [](GameObject& o) { return o.transform().localScale(); },
      [](GameObject& o, Vec2 v) { o.transform().localScale(v); }, std::move(onComplete));
}

void Tweens::killAll(const Object* owner, bool complete) {
  // Ids are collected first because kill() erases from the list and may run onComplete. A null
  // owner matches every ownerless tween.
  std::vector<std::uint64_t> ids;
  for (auto& t : tweens)
    if (t.owner == owner) ids.push_back(t.id);
  for (auto id : ids)
    TweenHandle(id).kill(complete);
}

std::size_t Tweens::activeCount() {
  return tweens.size();
}

void Tweens::tick() {
  // Tweens whose owner has ended are dropped without calling onComplete.
  std::erase_if(tweens, gone);
  static std::vector<std::uint64_t> kept;
  // Works on a snapshot of ids, so a tween added by a call-back gets its first step in the next
  // tick().
  Scratch<std::uint64_t> ids(kept);
  for (auto& t : tweens)
    ids.items.push_back(t.id);
  for (auto id : ids.items) {
    Tween* t = findTween(id);
    if (!t || gone(*t)) continue;
    t->elapsed += t->def.time == TimeKind::Real ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Time beyond the delay is not lost: with a delay of 0.5 and 0.52 elapsed, the first run
    // starts at 0.02.
    if (t->elapsed < t->def.delay) continue;
    if (!t->begun) {
      t->begun = true;
      if (t->begin) t->begin();
    }
    float p = 0;
    bool over = sample(*t, p);
    t->apply(p);
    if (!over) continue;
    t = findTween(id);  // apply() may have killed tweens
    if (!t) continue;
    // Moved out so that it outlives the erased entry; it then runs with the tween already gone
    // from the list.
    auto done = std::move(t->onComplete);
    tweens.erase(tweens.begin() + (t - tweens.data()));
    callGuarded(done);
  }
}

void Tweens::reset() {
  tweens.clear();
}

}  // namespace engine
