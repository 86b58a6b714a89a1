#pragma once

#include <string>
#include <vector>

#include "engine/audio/null_audio_device.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/support/engine_fixture.hpp"

// A dialog that records what happened to it.
class CountingDialog : public Dialog {
 public:
  int showCalls = 0;
  int doCloseCalls = 0;
  std::string fromAtAwake = {};

  void awake() override;
  void Show() override;
  void DoClose() override;
};

// A scene with a DialogController whose every kind makes a dialog from TestDialogs/plain;
// sounds go to a fresh null audio device.
class DialogFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CountingDialog* open(DialogType type, DialogShow option = DialogShow::OVER_CURRENT);
  // Kinds on the stack, bottom first.
  std::vector<DialogType> stackKinds() const;
  static int orderOf(const Dialog& dialog);
  static void pressBack();
  // Every dialog object still in the scene, closing ones included.
  static std::size_t liveDialogs();

  DialogController* controller = nullptr;
  engine::NullAudioDevice* audio = nullptr;
  int opened = 0;  // onDialogsOpened
  int closed = 0;  // onDialogsClosed
};
