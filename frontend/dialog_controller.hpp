#pragma once

#include <string>
#include <vector>

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_show.hpp"
#include "frontend/dialog_type.hpp"

// Makes dialogs from the scene's templates, keeps the stack of open dialogs and decides, by
// the show policy, what a new dialog does to the one that is current. One per scene; the one
// created last serves through `instance`.
class DialogController : public engine::Behaviour {
 public:
  static inline engine::Ref<DialogController> instance = {};

  engine::Ref<Dialog> current = {};
  // Indexed by DialogType value. Entries a scene leaves out are the shipped templates,
  // "Dialogs/<kind name>"; a scene that gives them gives one per kind.
  std::vector<engine::TemplateRef> baseDialogs = {};
  // Each time a dialog is shown through the controller.
  engine::Multicast<void()> onDialogsOpened;
  // When the last dialog on the stack has closed.
  engine::Multicast<void()> onDialogsClosed;
  // Open dialogs, the top at the back.
  std::vector<engine::Ref<Dialog>> dialogs = {};

  // A new, not yet shown dialog of the kind, at the controller's pose; null (logged) when the
  // scene has no template for it.
  Dialog* GetDialog(DialogType type, const std::string& from);

  void ShowDialog(DialogType type);
  void ShowDialog(DialogType type, DialogShow option, const std::string& from);
  void ShowDialog(Dialog* dialog, DialogShow option);

  // Shows a new dialog of `kind` in place of the current one in the scene's controller, after
  // `setUp` has handed it what it needs before its first frame. Null (logged) without a
  // controller, or when the kind's template does not carry a T.
  template <class T, class SetUp>
  static T* replaceCurrentWith(DialogType kind, SetUp&& setUp) {
    DialogController* dialogs = instance.get();
    if (!dialogs) {
      logMissing(kind);
      return nullptr;
    }
    Dialog* dialog = dialogs->GetDialog(kind, "");
    auto* made = dynamic_cast<T*>(dialog);
    if (made) setUp(*made);
    dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    return made;
  }

  void CloseCurrentDialog();
  void CloseDialog(DialogType type);

  bool IsDialogShowing() const;
  bool IsDialogShowing(DialogType type) const;
  bool isTopDialog(DialogType type) const;

  void OnOneDialogClosed(Dialog* dialog);

  // A dialog below the top that closes hands the time scale it captured to the dialog just
  // above it, so game time starts again only when the last dialog closes. Answers whether it
  // was handed on (the closing dialog then leaves the time scale alone).
  bool handOverTimeScale(const Dialog& closing);

  // One press of the back key closes one dialog, even when the dialog below becomes current
  // in the same frame and runs its update after the one that closed. Answers false when the
  // press of this frame was used already.
  bool takeBackKey();

  void awake() override;

 private:
  static void logMissing(DialogType kind);

  void completeTemplates();
  void dropDeadEntries();
  long backKeyFrame_ = -1;
};
