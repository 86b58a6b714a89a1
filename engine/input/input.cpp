/*
 * Turns a queue of input events into a state that stays steady for a whole frame. Sources and
 * tests push events; at the start of each frame the subsystem polls the sources, then takeEvents
 * moves events from the queue into the shared state, which the query methods read. Edges such as
 * down and up last one frame, while held values last until the matching release. Pushing an event
 * or adding a source installs the subsystem, as do most queries.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/object/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"

namespace engine {

namespace {

// One queued change. value is a screen point for the pointer kinds and an amount for Scroll; key
// matters only to the key kinds.
struct Event {
  enum class Kind { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp } kind;
  Vec2 value = {};
  KeyCode key = KeyCode::None;
};

struct State {
  std::deque<Event> queue;
  std::vector<std::unique_ptr<InputSource>> sources;
  std::function<bool(Vec2)> uiHitTest;
  std::function<std::optional<Vec2>(const GameObject&)> uiLocator;

  bool held = false, down = false, up = false;
  Vec2 position = {}, lastPosition = {}, scroll = {};
  // Decided when a press begins and kept until the next one, so a drag that leaves the UI element
  // still belongs to the UI.
  bool claimedByUi = false;
  std::vector<Touch> touches;
  std::set<KeyCode> keysHeld, keysDown, keysUp;
  bool quit = false;
};

State& state() {
  static State s;
  return s;
}

// Applies queued events until one would be a second change of the pointer button or of the same
// key in this frame. A queued down, up, down of the pointer therefore takes three frames, and no
// edge is lost to a slow frame.
void takeEvents(State& s) {
  s.down = s.up = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.scroll = {};
  s.lastPosition = s.position;
  bool pointerChanged = false;
  std::set<KeyCode> keysChanged;
  while (!s.queue.empty()) {
    Event e = s.queue.front();
    using K = Event::Kind;
    // The event stays at the front of the queue, and everything behind it waits too, so events
    // keep their order across frames.
    if ((e.kind == K::PointerDown || e.kind == K::PointerUp) && pointerChanged) break;
    if ((e.kind == K::KeyDown || e.kind == K::KeyUp) && keysChanged.count(e.key)) break;
    s.queue.pop_front();
    switch (e.kind) {
      case K::PointerDown:
        s.position = e.value;
        // A repeated down while held only moves the pointer: it makes no new edge and does not ask
        // the UI again.
        if (!s.held) {
          s.held = s.down = true;
          pointerChanged = true;
          s.claimedByUi = s.uiHitTest && s.uiHitTest(s.position);
        }
        break;
      case K::PointerUp:
        s.position = e.value;
        if (s.held) {
          s.held = false;
          s.up = true;
          pointerChanged = true;
        }
        break;
      case K::PointerMove:
        s.position = e.value;
        break;
      case K::Scroll:
        // Scroll events add up, so several in one frame give their sum.
        s.scroll += e.value;
        break;
      case K::KeyDown:
        // Repeated downs of a held key are ignored, so a key counts as newly down once per press.
        if (!s.keysHeld.count(e.key)) {
          s.keysHeld.insert(e.key);
          s.keysDown.insert(e.key);
          keysChanged.insert(e.key);
        }
        break;
      case K::KeyUp:
        // erase returns 0 for a key that was not held, so a stray release makes no edge.
        if (s.keysHeld.erase(e.key)) {
          s.keysUp.insert(e.key);
          keysChanged.insert(e.key);
        }
        break;
    }
  }
  s.touches.clear();
  // Including up keeps the touch listed for the frame of its release; otherwise Ended would not be
  // seen.
  if ((s.held || s.up) && !s.claimedByUi) {
    Touch t;
    t.position = s.position;
    // A new touch starts with no movement; the distance from where the pointer was before would
    // otherwise look like a drag.
    t.deltaPosition = s.down ? Vec2{} : s.position - s.lastPosition;
    t.phase = s.down                      ? TouchPhase::Began
              : s.up                      ? TouchPhase::Ended
              : t.deltaPosition != Vec2{} ? TouchPhase::Moved
                                          : TouchPhase::Stationary;
    s.touches.push_back(t);
  }
}

class InputSubsystem : public Subsystem {
 public:
  // First in the frame: everything after it reads this frame's input.
  int order() const override { return -100; }
  void beginFrame() override {
    State& s = state();
    // Polling comes first, so what the sources push now can take effect in this same frame.
    for (auto& source : s.sources)
      source->poll();
    takeEvents(s);
  }
  void reset() override {
    Input::reset();
    Input::clearSources();
  }
};

void push(Event e) {
  // Without the subsystem nothing would take events off the queue.
  Input::install();
  state().queue.push_back(e);
}

}  // namespace

void Input::install() {
  static InputSubsystem subsystem;
  static bool added = false;
  if (added) return;
  added = true;
  Runtime::addSubsystem(subsystem);
}

bool Input::getMouseButtonDown(int button) {
  // The comma runs install first and returns the right-hand test. Buttons other than 0 read as not
  // pressed.
  return install(), button == 0 && state().down;
}
bool Input::getMouseButton(int button) {
  return install(), button == 0 && state().held;
}
bool Input::getMouseButtonUp(int button) {
  return install(), button == 0 && state().up;
}
Vec3 Input::mousePosition() {
  return install(), Vec3(state().position, 0);
}
Vec2 Input::mouseScrollDelta() {
  return state().scroll;
}

int Input::touchCount() {
  return install(), static_cast<int>(state().touches.size());
}
Touch Input::getTouch(int index) {
  auto& t = state().touches;
  // An index out of range gives a default Touch, whose phase is Began, so compare with touchCount
  // before trusting the result.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
  // The reference is to the live list, which is rebuilt each frame; copy it to keep touches
  // longer.
  return install(), state().touches;
}
bool Input::pointerClaimedByUi() {
  // claimedByUi outlives the press, so held must be tested as well. In the frame of the release
  // this is already false.
  return state().held && state().claimedByUi;
}

bool Input::getKeyDown(KeyCode key) {
  return install(), state().keysDown.count(key) > 0;
}
bool Input::getKey(KeyCode key) {
  return install(), state().keysHeld.count(key) > 0;
}
bool Input::getKeyUp(KeyCode key) {
  return install(), state().keysUp.count(key) > 0;
}

bool Input::quitRequested() {
  return state().quit;
}
void Input::requestQuit() {
  // Stays set until reset, unlike the edges that last one frame.
  state().quit = true;
}

void Input::pushPointerDown(Vec2 p) {
  push({Event::Kind::PointerDown, p});
}
void Input::pushPointerUp(Vec2 p) {
  push({Event::Kind::PointerUp, p});
}
void Input::pushPointerMove(Vec2 p) {
  push({Event::Kind::PointerMove, p});
}
void Input::pushScroll(Vec2 d) {
  push({Event::Kind::Scroll, d});
}
void Input::pushKey(KeyCode key, bool down) {
  push({down ? Event::Kind::KeyDown : Event::Kind::KeyUp, {}, key});
}

void Input::addSource(std::unique_ptr<InputSource> source) {
  install();
  if (source) state().sources.push_back(std::move(source));
}

void Input::clearSources() {
  state().sources.clear();
}

void Input::setUiHitTest(std::function<bool(Vec2)> test) {
  state().uiHitTest = std::move(test);
}

void Input::setUiLocator(std::function<std::optional<Vec2>(const GameObject&)> locate) {
  state().uiLocator = std::move(locate);
}

std::optional<Vec2> Input::screenPointOf(const GameObject& object) {
  // The UI gets the first say; without a locator, or when it has no answer, the object is placed
  // through the main camera.
  if (auto& ui = state().uiLocator)
    if (auto p = ui(object)) return p;
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->worldToScreenPoint(object.transform().position()).xy();
}

// The UI callbacks survive this call, as the sources do.
void Input::reset() {
  State& s = state();
  s.queue.clear();
  s.held = s.down = s.up = false;
  s.position = s.lastPosition = s.scroll = {};
  s.claimedByUi = false;
  s.touches.clear();
  s.keysHeld.clear();
  s.keysDown.clear();
  s.keysUp.clear();
  s.quit = false;
}

}  // namespace engine
