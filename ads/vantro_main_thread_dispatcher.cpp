/*
 * Carries work from other threads to the main thread through one static queue. Both Enqueue forms
 * end in push(), which stamps each entry with a frame or -1, and update() runs entries in order
 * until it meets one stamped with the current frame. awake() and update() record the main thread's
 * id, which push() needs to tell the callers apart.
 */
#include "ads/vantro_main_thread_dispatcher.hpp"

#include <stdexcept>

#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/time/time.hpp"

VantroMainThreadDispatcher::Queue& VantroMainThreadDispatcher::_executionQueue() {
  // Never destroyed: a worker may still enqueue while the process exits.
  static Queue* q = new Queue;
  return *q;
}

void VantroMainThreadDispatcher::Enqueue(engine::Routine routine) {
  // std::function needs a copyable target; the routine itself is move-only.
  auto held = std::make_shared<engine::Routine>(std::move(routine));
  // The Ref is resolved only when the entry runs; if it yields null by then, the routine is
  // dropped unstarted.
  engine::Ref<VantroMainThreadDispatcher> self(this);
  push([self, held] {
    if (auto* d = self.get()) d->startCoroutine(std::move(*held));
  });
}

void VantroMainThreadDispatcher::push(Action action) {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  bool mainThread = std::this_thread::get_id() == q.mainThread;
  // An entry the main thread queues in frame 7 before the drain is stamped 7: the drain of frame 7
  // stops there, and frame 8 runs it.
  long frame = mainThread && !q.draining ? engine::Time::frameCount() : -1;
  q.actions.push_back(Entry{std::move(action), frame});
}

void VantroMainThreadDispatcher::Enqueue(Action action) {
  Enqueue(ActionWrapper(std::move(action)));
}

engine::Routine VantroMainThreadDispatcher::ActionWrapper(Action a) {
  a();
  co_await engine::nextFrame();
}

bool VantroMainThreadDispatcher::Exists() {
  return static_cast<bool>(_instance);
}

VantroMainThreadDispatcher& VantroMainThreadDispatcher::Instance() {
  if (!Exists())
    throw std::runtime_error(
        "VantroMainThreadDispatcher: the dispatcher object was not found; add it to the scene");
  return *_instance.get();
}

void VantroMainThreadDispatcher::awake() {
  {
    Queue& q = _executionQueue();
    std::lock_guard guard(q.lock);
    q.mainThread = std::this_thread::get_id();
  }
  if (_instance) return;
  _instance = this;
  engine::SceneManager::dontDestroyOnLoad(gameObject());
}

void VantroMainThreadDispatcher::update() {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  q.mainThread = std::this_thread::get_id();
  q.draining = true;
  const long now = engine::Time::frameCount();
  // Order is kept strictly, so entries behind a held one wait too, even those stamped -1.
  while (!q.actions.empty() && q.actions.front().frame != now) {
    // Taken off the queue before it runs, so an action that throws is not repeated by the next
    // update(), while those behind it stay queued.
    Action next = std::move(q.actions.front().action);
    q.actions.pop_front();
    try {
      next();
    } catch (...) {
      q.draining = false;
      throw;
    }
  }
  q.draining = false;
}

void VantroMainThreadDispatcher::onDestroy() {
  // A duplicate that awake() did not register must not clear the registered one.
  if (_instance.get() == this) _instance.reset();
}

std::size_t VantroMainThreadDispatcher::pending() {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  return q.actions.size();
}

void VantroMainThreadDispatcher::reset() {
  Queue& q = _executionQueue();
  std::lock_guard guard(q.lock);
  q.actions.clear();
}
