#pragma once

#include <string>

#include "economy/ads_control.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/economy/economy_fixture.hpp"

namespace economy_testing {

// The economy set-up plus what the reward dialogs live among: the shipped dialog controller,
// the ads facade (no video is ever ready on this build) and a silent sound device.
class RewardTest : public EconomyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A rewarded video of this source has been watched to its end.
  static void videoCompleted(const std::string& from);
  // Moves the frozen clock by whole or fractional seconds.
  static void advanceClock(double seconds);
  // Clicks the button at `path` under the dialog's object (it must exist and be a button).
  static void click(Dialog& dialog, const std::string& path);
  template <class T>
  T* top() const {
    return dynamic_cast<T*>(controller->current.get());
  }

  // Sounds started so far.
  long soundsPlayed() const;

  DialogController* controller = nullptr;
  engine::NullAudioDevice* audio = nullptr;
};

}  // namespace economy_testing
