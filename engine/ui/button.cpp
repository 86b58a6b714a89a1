/*
 * Turns pointer events into button clicks and tints the button's graphic to match its state. A
 * press is remembered in pressed_, and a release inside the button goes through click(), which
 * runs the listeners in onClick first and then the calls listed in the scene file. Those calls are
 * read from JSON by the codec here and find their behaviours by method name. lateUpdate() sets the
 * tint from the current state, so code that changes the state need not touch the graphic.
 */
#include "engine/ui/button.hpp"

#include "engine/anim/named_methods.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

SPLASH_COMPONENT(Button)
    .field("interactable", &Button::interactable)
    .field("targetGraphic", &Button::targetGraphic)
    .field("normalColor", &Button::normalColor)
    .field("pressedColor", &Button::pressedColor)
    .field("disabledColor", &Button::disabledColor)
    .field("onClick", &Button::onClickCalls);

bool FieldCodec<PersistentCall>::read(const nlohmann::json& j, PersistentCall& out, LoadContext&,
                                      std::string& error) {
  if (j.is_string()) {
    out = {"", j.get<std::string>(), ""};
    return !out.method.empty() || (error = "empty method name", false);
  }
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    return error =
               "a call is \"method\" or {\"target\": path, \"method\": name, \"argument\": text}",
           false;
  out.method = j["method"].get<std::string>();
  out.target =
      j.contains("target") && j["target"].is_string() ? j["target"].get<std::string>() : "";
  if (j.contains("argument")) {
    const auto& a = j["argument"];
    // An argument that is not a string is passed on as its JSON text: 5 arrives as "5", true as
    // "true".
    out.argument = a.is_string() ? a.get<std::string>() : a.dump();
  }
  return true;
}

void Button::onAttached() {
  UiSystem::install();
}

void Button::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

bool Button::isInteractable() const {
  return interactable && UiSystem::groupsInteractable(groups_.get(
                             [this] { return UiSystem::canvasGroupsUp(gameObject()); }));
}

void Button::click() {
  if (!isInteractable() || !isActiveAndEnabled()) return;
  onClick();
  for (const PersistentCall& call : onClickCalls) {
    GameObject* target = &gameObject();
    bool searchUp = call.target.empty();
    if (!searchUp) {
      GameObject& root = gameObject().root();
      target = root.name() == call.target ? &root : root.findChild(call.target);
      if (!target) {
        Log::error("ui",
                   gameObject().path() + ": button call target \"" + call.target + "\" not found");
        // A missing target skips this call only; the calls after it still run.
        continue;
      }
    }
    if (!NamedMethods::send(*target, call.method, call.argument, searchUp))
      Log::error("ui",
                 gameObject().path() + ": no behaviour has the method \"" + call.method + "\"");
  }
}

void Button::pointerDown() {
  if (isInteractable()) pressed_ = true;
}

void Button::pointerUp(bool inside) {
  // Cleared before click() so that listeners already see the button as released.
  bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && inside) click();
}

void Button::pointerCancel() {
  pressed_ = false;
}

void Button::lateUpdate() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, so a button switched off in mid-press shows it at once.
  g->tint = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
