#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class GameObject;

// Key codes keep the values games know them by (Escape is 27).
enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1 = 49,
  Alpha2 = 50,
  Alpha3 = 51,
  A = 97,
  D = 100,
  H = 104,
  P = 112,
  R = 114,
  S = 115,
  W = 119,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  F12 = 293,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position = {};       // screen point: logical pixels, origin bottom-left
  Vec2 deltaPosition = {};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Something that feeds input events each frame (SDL's event queue, a script).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void poll() = 0;
};

// The frame's input, read by behaviours. The mouse is the primary pointer and also the one
// touch. A press that lands on a UI element belongs to the UI: it is not listed among the
// touches (world input), though the mouse-button queries still see it. Events are taken
// one button change per frame, so a press and its release in the same instant are seen in
// two frames.
class Input {
 public:
  static bool getMouseButtonDown(int button);
  static bool getMouseButton(int button);
  static bool getMouseButtonUp(int button);
  static Vec3 mousePosition();
  static Vec2 mouseScrollDelta();

  static int touchCount();
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();
  // Whether the current press began on a UI element.
  static bool pointerClaimedByUi();

  static bool getKeyDown(KeyCode key);
  static bool getKey(KeyCode key);
  static bool getKeyUp(KeyCode key);
  // The back key: Escape, or the window's back action.
  static bool backKeyDown() { return getKeyDown(KeyCode::Escape); }

  // The window was asked to close.
  static bool quitRequested();
  static void requestQuit();

  // Feeding (sources and tests). Pointer positions are screen points.
  static void pushPointerDown(Vec2 screen);
  static void pushPointerUp(Vec2 screen);
  static void pushPointerMove(Vec2 screen);
  static void pushScroll(Vec2 delta);
  static void pushKey(KeyCode key, bool down);
  static void addSource(std::unique_ptr<InputSource> source);
  static void clearSources();
  // Reads SDL's events (the window); the window must be open.
  static void useSdlEvents();

  // Set by the UI module: whether a screen point lies on a UI element, and where a UI object
  // sits on the screen (nullopt for objects that are not UI).
  static void setUiHitTest(std::function<bool(Vec2)> test);
  static void setUiLocator(std::function<std::optional<Vec2>(const GameObject&)> locate);
  // Where an object is on the screen: UI objects through their canvas, others through the
  // main camera. nullopt without a way to tell.
  static std::optional<Vec2> screenPointOf(const GameObject& object);

  // Registers the module with the frame loop; done on first use.
  static void install();
  // Forgets all state and queued events (sources stay).
  static void reset();
};

}  // namespace engine
