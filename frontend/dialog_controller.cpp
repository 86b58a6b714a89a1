/*
 * Builds dialogs from templates and keeps the open ones in the stack dialogs, with current as the
 * one in front. ShowDialog settles a new dialog against the one in front by the DialogShow option,
 * subscribes to its closing, pushes it and shows it. When the front dialog closes,
 * OnOneDialogClosed takes it off the stack and brings back the one below with SHOW_PREVIOUS. The
 * controller also passes the saved time scale up the stack and grants the back key to one dialog
 * per frame.
 */
#include "frontend/dialog_controller.hpp"

#include <algorithm>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"

namespace {

constexpr const char* kLog = "DialogController";

engine::Canvas* canvasOf(const Dialog& dialog) {
  auto& object = dialog.gameObject();
  if (auto* canvas = object.getComponent<engine::Canvas>()) return canvas;
  return object.getComponentInChildren<engine::Canvas>(true);
}

int sortingOrderOf(const Dialog& dialog) {
  auto* canvas = canvasOf(dialog);
  return canvas ? canvas->sortingOrder : 0;
}

void setSortingOrder(Dialog& dialog, int order) {
  if (auto* canvas = canvasOf(dialog)) canvas->sortingOrder = order;
}

std::string describe(DialogType type) {
  return std::string(dialogTypeName(type)) + " (" + std::to_string(static_cast<int>(type)) + ")";
}

}  // namespace

SPLASH_COMPONENT(DialogController).field("baseDialogs", &DialogController::baseDialogs);

void DialogController::awake() {
  // The controller that wakes last is the one other code reaches through instance.
  instance = this;
  completeTemplates();
}

// A scene names templates only where it wants others than the shipped ones; a list of the
// wrong length would put every template after the gap under the wrong kind.
void DialogController::completeTemplates() {
  const auto count = static_cast<std::size_t>(kDialogTypeCount);
  if (!baseDialogs.empty() && baseDialogs.size() != count)
    engine::Log::error(kLog, gameObject().path() + ": baseDialogs lists " +
                                 std::to_string(baseDialogs.size()) + " templates for " +
                                 std::to_string(count) +
                                 " dialog kinds; the shipped ones are used");
  // From here on the list has one entry per kind, which GetDialog indexes by the enum value. In a
  // list of the right length, only the empty entries get the shipped path.
  if (baseDialogs.size() != count) baseDialogs.assign(count, {});
  for (std::size_t i = 0; i < count; ++i)
    if (!baseDialogs[i]) baseDialogs[i].path = dialogTemplatePath(static_cast<DialogType>(i));
}

// Returns a dialog that is in the scene but neither shown nor stacked, or null when no usable
// template is found; ShowDialog ignores a null.
Dialog* DialogController::GetDialog(DialogType type, const std::string& from) {
  const auto index = static_cast<std::size_t>(type);
  if (static_cast<int>(type) < 0 || index >= baseDialogs.size() || !baseDialogs[index]) {
    engine::Log::error(kLog, "no template for dialog " + describe(type));
    return nullptr;
  }
  auto tree = engine::SceneFiles::buildTemplate(baseDialogs[index].path);
  if (!tree) return nullptr;
  auto* dialog = tree->getComponent<Dialog>();
  if (!dialog) {
    engine::Log::error(kLog, "template " + baseDialogs[index].path + " has no Dialog");
    return nullptr;
  }
  // Written before the copy goes live, so its creation hook already sees them.
  dialog->dialogType = type;
  dialog->from = from;
  tree->transform().localPosition(transform().position());
  tree->transform().localRotation(transform().rotation());
  engine::SceneManager::activeScene().adopt(std::move(tree));
  return dialog;
}

void DialogController::ShowDialog(DialogType type) {
  // The dialog is built before the option is looked at, so a refused one is created and destroyed
  // again.
  ShowDialog(GetDialog(type, ""), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option, const std::string& from) {
  ShowDialog(GetDialog(type, from), option);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) return;
  if (dialog->isDestroying() || dialog->isClosing()) {
    engine::Log::warning(kLog, "dialog " + describe(dialog->dialogType) + " is closing; not shown");
    return;
  }
  const bool onStack = std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
  // Stacking a dialog twice would leave a second entry after its close, as closing the front
  // dialog erases just one.
  if (onStack && option != DialogShow::SHOW_PREVIOUS) {
    engine::Log::warning(kLog, "dialog " + describe(dialog->dialogType) + " is already open");
    return;
  }

  if (Dialog* shown = current.get(); shown && shown != dialog) {
    // A shop is not opened on top of a shop, whatever the option says.
    if (shown->dialogType == DialogType::shop && dialog->dialogType == DialogType::shop) {
      engine::destroy(dialog->gameObject());
      return;
    }
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        engine::destroy(dialog->gameObject());
        return;
      case DialogShow::REPLACE_CURRENT:
        // The order is read before Close, which can already destroy the old dialog.
        setSortingOrder(*dialog, sortingOrderOf(*shown));
        // Pops it and may bring back the dialog below; the new one goes on top of that.
        shown->Close();
        break;
      case DialogShow::STACK:
        // The hidden dialog keeps its place on the stack, and Show activates it again on its
        // return.
        shown->Hide();
        break;
      case DialogShow::OVER_CURRENT:
        // Over a dialog at order 5 the new one gets 25, and a third one over that gets 45.
        setSortingOrder(*dialog, sortingOrderOf(*shown) + 20);
        break;
      case DialogShow::SHOW_PREVIOUS:
      default:
        break;
    }
  }

  current = dialog;
  // A returning dialog is still stacked and subscribed; adding it again would run
  // OnOneDialogClosed twice for one close.
  if (option != DialogShow::SHOW_PREVIOUS) {
    dialog->onDialogClosed.add(this, &DialogController::OnOneDialogClosed);
    dialogs.emplace_back(dialog);
  }
  dialog->Show();
  // Fires for a covered dialog that returns to the front as well as for a new one.
  onDialogsOpened();
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* shown = current.get()) shown->Close();
}

void DialogController::CloseDialog(DialogType type) {
  if (Dialog* shown = current.get(); shown && shown->dialogType == type) shown->Close();
}

bool DialogController::IsDialogShowing() const {
  return current.get() != nullptr;
}

bool DialogController::IsDialogShowing(DialogType type) const {
  const Dialog* shown = current.get();
  return shown && shown->dialogType == type;
}

bool DialogController::isTopDialog(DialogType type) const {
  return IsDialogShowing(type);
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
  if (!dialog) return;
  if (dialog != current.get()) {
    // A covered dialog that closes itself must not stay on the stack: it would be shown again,
    // destroyed, when the dialogs above it close.
    std::erase(dialogs, dialog);
    return;
  }
  // Cleared before ShowDialog runs for the dialog below, which would otherwise be settled against
  // the closing one.
  current.reset();
  // Searches from the top. A reverse iterator's base() points one past its element, hence the
  // std::next before it.
  if (auto it = std::find(dialogs.rbegin(), dialogs.rend(), dialog); it != dialogs.rend())
    dialogs.erase(std::next(it).base());
  // Must come before back() is read, or an empty handle could be taken for the dialog below.
  dropDeadEntries();

  if (dialogs.empty()) {
    onDialogsClosed();
    return;
  }
  Dialog* top = dialogs.back().get();
  if (dialog->dialogType == DialogType::Loading)
    current = top;  // never hidden under the veil, so it is not shown again
  else
    ShowDialog(top, DialogShow::SHOW_PREVIOUS);
}

// Works only while the closing dialog is still stacked, so Close calls it before firing
// onDialogClosed. Say the game runs at 1: A saves 1 and stops time, then B opens above and saves
// 0. If A closes first, B receives the 1 and restores it later; with its own 0 it would leave the
// game frozen. False means no dialog lies above, and the caller restores the scale itself.
bool DialogController::handOverTimeScale(const Dialog& closing) {
  auto it = std::find(dialogs.begin(), dialogs.end(), &closing);
  if (it == dialogs.end() || std::next(it) == dialogs.end()) return false;
  Dialog* above = std::next(it)->get();
  if (!above) return false;
  above->TimeScalePre = closing.TimeScalePre;
  return true;
}

// The first caller in a frame gets true, later ones false. Closing the front dialog brings the one
// below forward at once, and its update in the same frame would otherwise answer the same press.
bool DialogController::takeBackKey() {
  if (backKeyFrame_ == engine::Time::frameCount()) return false;
  backKeyFrame_ = engine::Time::frameCount();
  return true;
}

void DialogController::dropDeadEntries() {
  // A dialog destroyed without closing (its scene went) leaves an empty handle behind.
  std::erase_if(dialogs, [](const engine::Ref<Dialog>& d) { return !d; });
}

void DialogController::logMissing(DialogType kind) {
  engine::Log::error("dialog", "no DialogController in the scene; the " +
                                   std::string(dialogTypeName(kind)) + " dialog is not shown");
}
