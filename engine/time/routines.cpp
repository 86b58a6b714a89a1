#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "engine/system/scratch.hpp"
#include "engine/time/routine.hpp"

namespace engine {

namespace {

struct Running {
  std::uint64_t id;
  const Behaviour* owner;
  Routine::Handle handle;
  bool stopped = false;
};

std::vector<Running> running;
std::uint64_t nextId = 1;
std::uint64_t resuming = 0;  // id of the routine being resumed now
std::vector<std::uint64_t> resumingStack;

bool isResuming(std::uint64_t id) {
  return id == resuming ||
         std::find(resumingStack.begin(), resumingStack.end(), id) != resumingStack.end();
}

bool waitOver(const Routine::promise_type& p) {
  using W = Routine::WaitKind;
  switch (p.wait) {
    case W::None:
      return true;
    case W::Frame:
      return Time::frameCount() > p.frame;
    case W::GameTime:
      return Time::frameCount() > p.frame && Time::time() >= p.until - 1e-6;
    case W::RealTime:
      return Time::frameCount() > p.frame && Time::unscaledTime() >= p.until - 1e-6;
    case W::Until:
      return !p.predicate || p.predicate();
    case W::Child:
      return false;
  }
  return true;
}

void rethrowIfFailed(Routine::Handle h) {
  if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
}

// Resumes h (and the child it waits on) as far as the waits allow; answers whether it ended.
bool pump(Routine::Handle h) {
  for (;;) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
      Routine::Handle child = p.child;
      if (child && !pump(child)) return false;
      if (child) rethrowIfFailed(child);
      p.child = {};
    } else if (!waitOver(p)) {
      return false;
    }
    p.wait = Routine::WaitKind::None;
    h.resume();
    rethrowIfFailed(h);
    if (h.done()) return true;
    // A child starts at once; any other wait lasts at least until the next frame.
    if (p.wait != Routine::WaitKind::Child) return false;
  }
}

// Resumes one routine; answers whether it is finished (ended, failed or stopped meanwhile).
// Takes copies: the list may grow while the routine runs.
bool advance(std::uint64_t id, const Behaviour* owner, Routine::Handle handle) {
  std::uint64_t outer = std::exchange(resuming, id);
  if (outer) resumingStack.push_back(outer);
  bool finished = true;
  try {
    finished = pump(handle);
  } catch (const std::exception& e) {
    Log::error("engine", "routine of " + owner->typeName() + " on '" + owner->gameObject().path() +
                             "' threw: " + e.what());
  }
  if (outer) resumingStack.pop_back();
  resuming = outer;
  return finished;
}

Running* findRunning(std::uint64_t id) {
  for (auto& r : running)
    if (r.id == id) return &r;
  return nullptr;
}

void finish(std::uint64_t id) {
  auto it = std::find_if(running.begin(), running.end(), [&](auto& r) { return r.id == id; });
  if (it == running.end()) return;
  Routine::Handle h = it->handle;
  running.erase(it);
  h.destroy();
}

}  // namespace

bool RoutineHandle::running() const {
  auto* r = findRunning(id_);
  return r && !r->stopped;
}

RoutineHandle Routines::start(Behaviour& owner, Routine routine) {
  if (!routine) return {};
  std::uint64_t id = nextId++;
  Routine::Handle handle = routine.release();
  running.push_back({id, &owner, handle});
  bool finished = advance(id, &owner, handle);
  // The routine may have stopped itself or started others, so find it again.
  Running* r = findRunning(id);
  if (r && (finished || r->stopped)) finish(id);
  return RoutineHandle(id);
}

void Routines::stop(RoutineHandle handle) {
  Running* r = findRunning(handle.id());
  if (!r) return;
  // A routine cannot be freed while it is the one running; it goes when it yields.
  if (isResuming(r->id)) {
    r->stopped = true;
    return;
  }
  finish(r->id);
}

void Routines::stopAll(const Behaviour& owner) {
  std::vector<std::uint64_t> ids;
  for (auto& r : running)
    if (r.owner == &owner) ids.push_back(r.id);
  for (auto id : ids)
    stop(RoutineHandle(id));
}

void Routines::tick() {
  static std::vector<std::uint64_t> kept;
  Scratch<std::uint64_t> ids(kept);
  for (auto& r : running)
    ids.items.push_back(r.id);
  for (auto id : ids.items) {
    Running* r = findRunning(id);
    if (!r || r->stopped) {
      if (r) finish(id);
      continue;
    }
    if (!r->owner->gameObject().activeInHierarchy() || r->owner->isDestroying()) continue;
    bool finished = advance(id, r->owner, r->handle);
    r = findRunning(id);
    if (r && (finished || r->stopped)) finish(id);
  }
}

std::size_t Routines::runningCount() {
  return running.size();
}

void Routines::reset() {
  for (auto& r : running)
    r.handle.destroy();
  running.clear();
}

}  // namespace engine
