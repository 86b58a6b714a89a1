#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/net/main_thread.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/runtime/reset_hooks.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time.hpp"
#include "engine/time/timers.hpp"
#include "engine/time/tween.hpp"

namespace engine {

namespace {

// Replaced, never changed in place: a loop keeps the list it started with alive, so a
// subsystem may join or leave while the loop (or a nested step) runs. Null until the first
// joins (constant-initialized: subsystems join during static set-up).
std::shared_ptr<const std::vector<Subsystem*>> subsystems;

template <class Call>
void forEachSubsystem(Call call) {
  std::shared_ptr<const std::vector<Subsystem*>> list = subsystems;
  if (!list) return;
  for (Subsystem* s : *list)
    call(*s);
}

std::vector<Subsystem*> subsystemList() {
  return subsystems ? *subsystems : std::vector<Subsystem*>{};
}

float fixedAccumulator = 0;
std::uint64_t loadsSeen = 0;  // SceneManager::loadCount() at the last step
// More fixed steps than this in one frame means the frame was very long; dropping the rest
// keeps a hitch from turning into a spiral of ever longer frames.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

// Kept in order (lower first, then joining order) so the frame never sorts.
void Runtime::addSubsystem(Subsystem& subsystem) {
  auto list = subsystemList();
  if (std::find(list.begin(), list.end(), &subsystem) != list.end()) return;
  auto at = std::upper_bound(list.begin(), list.end(), &subsystem,
                             [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
  list.insert(at, &subsystem);
  subsystems = std::make_shared<const std::vector<Subsystem*>>(std::move(list));
}

void Runtime::removeSubsystem(Subsystem& subsystem) {
  auto list = subsystemList();
  std::erase(list, &subsystem);
  subsystems = std::make_shared<const std::vector<Subsystem*>>(std::move(list));
}

void Runtime::step(float realDelta) {
  Time::beginFrame(realDelta);
  MainThread::drain();
  forEachSubsystem([](Subsystem& s) { s.beginFrame(); });

  SceneManager::processPending();
  // A freshly loaded scene starts on a physics step boundary, so the same scene and the same
  // taps play out the same however the player got there, also when it was loaded outside the
  // frame loop.
  if (SceneManager::loadCount() != loadsSeen) {
    loadsSeen = SceneManager::loadCount();
    fixedAccumulator = 0;
  }
  Lifecycle::runStarts();

  fixedAccumulator += Time::deltaTime();
  int steps = 0;
  // The small slack keeps float drift from skipping a step that is due.
  while (fixedAccumulator >= Time::kFixedDeltaTime - 1e-6f) {
    fixedAccumulator -= Time::kFixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator = 0;
      break;
    }
    Time::advanceFixed();
    Lifecycle::runFixedUpdates();
    forEachSubsystem([](Subsystem& s) { s.fixedStep(Time::kFixedDeltaTime); });
  }

  Lifecycle::runUpdates();
  Timers::tick();
  Routines::tick();
  Tweens::tick();
  Lifecycle::runLateUpdates();

  forEachSubsystem([](Subsystem& s) { s.endFrame(); });
  Destroyer::flush();
}

void Runtime::runFor(float gameSeconds, long maxFrames) {
  double end = Time::time() + gameSeconds;
  for (long frame = 0; frame < maxFrames && Time::time() < end - 1e-4f; ++frame)
    step();
}

void Runtime::applicationPause(bool paused) {
  Lifecycle::broadcastPause(paused);
}

void Runtime::reset() {
  MainThread::reset();
  Destroyer::reset();
  SceneManager::reset();
  Routines::reset();
  Timers::reset();
  Tweens::reset();
  Lifecycle::reset();
  forEachSubsystem([](Subsystem& s) { s.reset(); });
  Time::reset();
  fixedAccumulator = 0;
  ResetHooks::runAll();
}

}  // namespace engine
