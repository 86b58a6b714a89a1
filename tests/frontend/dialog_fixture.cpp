/*
 * Gives dialog tests a controller, a silent audio device and helpers to open dialogs and look at
 * the resulting stack. SetUp hooks the opened and closed counters to the controller, and
 * CountingDialog counts its own calls before passing them on to Dialog.
 */
#include "tests/frontend/dialog_fixture.hpp"

#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"

SPLASH_COMPONENT(CountingDialog).base<Dialog>();

void CountingDialog::awake() {
  Dialog::awake();
  // Keeps the value that was set by the time of waking, as it may change later.
  fromAtAwake = from;
}

void CountingDialog::Show() {
  ++showCalls;
  Dialog::Show();
}

void CountingDialog::DoClose() {
  ++doCloseCalls;
  Dialog::DoClose();
}

void DialogFixture::SetUp() {
  EngineTest::SetUp();
  engine::Resources::addOverlayRoot(testing_support::testData("frontend"));
  auto device = std::make_unique<engine::NullAudioDevice>();
  // The plain pointer is taken before ownership moves to Audio. It is valid only until TearDown
  // installs another device.
  audio = device.get();
  engine::Audio::setDevice(std::move(device));
  engine::Input::reset();

  controller = engine::createObject("Dialogs").addComponent<DialogController>();
  // Gives every dialog type the same plain template.
  controller->baseDialogs.assign(kDialogTypeCount, engine::TemplateRef{"TestDialogs/plain"});
  controller->onDialogsOpened.add(
      engine::Delegate<void()>::bindCallable(this, 1, [this] { ++opened; }));
  controller->onDialogsClosed.add(
      engine::Delegate<void()>::bindCallable(this, 2, [this] { ++closed; }));
}

void DialogFixture::TearDown() {
  EngineTest::TearDown();
  engine::Input::reset();
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
}

CountingDialog* DialogFixture::open(DialogType type, DialogShow option) {
  // The cast gives null if the template holds another kind of dialog, and open then returns null.
  auto* dialog = dynamic_cast<CountingDialog*>(controller->GetDialog(type, "test"));
  controller->ShowDialog(dialog, option);
  return dialog;
}

std::vector<DialogType> DialogFixture::stackKinds() const {
  std::vector<DialogType> kinds;
  for (auto& d : controller->dialogs)
    if (d) kinds.push_back(d->dialogType);
  return kinds;
}

int DialogFixture::orderOf(const Dialog& dialog) {
  auto* canvas = dialog.gameObject().getComponent<engine::Canvas>();
  // -1 stands for a dialog without a canvas.
  return canvas ? canvas->sortingOrder : -1;
}

// Press and release get a frame of their own, so a second call counts as a new press.
void DialogFixture::pressBack() {
  engine::Input::pushKey(engine::KeyCode::Escape, true);
  engine::Runtime::step(1.0f / 60.0f);
  engine::Input::pushKey(engine::KeyCode::Escape, false);
  engine::Runtime::step(1.0f / 60.0f);
}

// Asks the engine and not the controller, so a dialog that left the stack without being destroyed
// still counts.
std::size_t DialogFixture::liveDialogs() {
  return engine::findObjectsOfType<Dialog>(true).size();
}
