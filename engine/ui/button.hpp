#pragma once

#include <string>
#include <vector>

#include "engine/io/field_codec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class CanvasGroup;

// A call set up in a scene file: a method registered by name (engine/anim/named_methods.hpp)
// on a behaviour of the target object. The target is a name path from the root of the
// button's tree; empty means the button's object, then its ancestors, the first that has it.
struct PersistentCall {
  std::string target = {};
  std::string method = {};
  std::string argument = {};
};

// Clicks when pressed and released over itself while interactable. The target graphic is
// tinted by the state: normal, pressed, disabled.
class Button : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic = {};
  Color normalColor = {1, 1, 1, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
  Multicast<void()> onClick;
  std::vector<PersistentCall> onClickCalls = {};

  bool isPressed() const { return pressed_; }
  bool isInteractable() const;
  // Does what a tap does: the listeners, then the scene's calls. Ignored when not interactable.
  void click();

  // Pointer events from the UI module.
  void pointerDown();
  void pointerUp(bool inside);
  void pointerCancel();

  void awake() override;
  void lateUpdate() override;

 protected:
  void onAttached() override;

 private:
  bool pressed_ = false;
  // The canvas groups on this object and above it: the tint asks every frame.
  mutable UntilScenesChange<std::vector<CanvasGroup*>> groups_;
};

template <>
struct FieldCodec<PersistentCall> {
  static bool read(const nlohmann::json& j, PersistentCall& out, LoadContext&, std::string& error);
};

}  // namespace engine
