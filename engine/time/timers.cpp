/*
 * Keeps one list of one-shot timers and runs the due ones in tick(). A handle holds only an id and
 * searches the list on each use, so once its timer has fired or been cancelled it finds nothing.
 * Due times are absolute on the timer's own clock, game or real.
 */
#include "engine/time/timers.hpp"

#include <algorithm>
#include <vector>

#include "engine/system/log.hpp"
#include "engine/system/scratch.hpp"

namespace engine {

namespace {

// A timer due on a frame's time is run on that frame, whatever the rounding of the sum.
constexpr double kDueSlack = 1e-6;

struct Timer {
  std::uint64_t id;
  const Object* owner;
  LifeWatch life;
  double due;
  TimeKind kind;
  std::function<void()> action;
};

std::vector<Timer> timers;
// Starts at 1 because id 0 marks a handle without a timer.
std::uint64_t nextId = 1;

double now(TimeKind kind) {
  return kind == TimeKind::Real ? Time::unscaledTime() : Time::time();
}

bool ownerGone(const Timer& t) {
  if (!t.owner) return false;
  // The life watch is asked first, because the owner pointer may dangle once the object is freed.
  return !t.life.alive() || t.owner->isDestroying();
}

}  // namespace

void TimerHandle::cancel() {
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.id == id_; });
  if (it != timers.end()) timers.erase(it);
}

bool TimerHandle::pending() const {
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.id == id_; });
}

TimerHandle Timers::after(const Object* owner, float delay, std::function<void()> action,
                          TimeKind kind) {
  // A negative delay counts as 0, and even then the action waits for a tick() instead of running
  // here.
  Timer t{nextId++,
          owner,
          owner ? owner->lifetime() : LifeWatch{},
          now(kind) + std::max(delay, 0.0f),
          kind,
          std::move(action)};
  timers.push_back(std::move(t));
  return TimerHandle(timers.back().id);
}

// A null owner matches every ownerless timer.
void Timers::cancelAll(const Object* owner) {
  std::erase_if(timers, [&](const Timer& t) { return t.owner == owner; });
}

void Timers::tick() {
  std::erase_if(timers, ownerGone);
  // Collect first: actions may schedule or cancel timers.
  static std::vector<std::uint64_t> kept;
  Scratch<std::uint64_t> due(kept);
  for (auto& t : timers)
    if (now(t.kind) >= t.due - kDueSlack) due.items.push_back(t.id);
  for (auto id : due.items) {
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.id == id; });
    // An earlier action in this loop may have cancelled this timer or ended its owner.
    if (it == timers.end() || ownerGone(*it)) continue;
    // Moving the action out and erasing its entry first lets the action change the list while it
    // runs; pending() is already false by then.
    auto action = std::move(it->action);
    timers.erase(it);
    try {
      if (action) action();
    } catch (const std::exception& e) {
      Log::error("engine", std::string("timer action threw: ") + e.what());
    }
  }
}

std::size_t Timers::pendingCount() {
  return timers.size();
}

void Timers::reset() {
  timers.clear();
}

}  // namespace engine
