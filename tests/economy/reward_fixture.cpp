/*
 * Builds and clears the scene in which the reward dialogs are tested. SetUp runs the economy
 * set-up first, then installs a silent audio device, instantiates the dialog controller and adds
 * the ads control, and the helpers act on these. The isShowing flags are static and outlive a
 * test, so they are cleared both before and after it.
 */
#include "tests/economy/reward_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "core/game_controller.hpp"
#include "economy/dialog_daily_reward.hpp"
#include "economy/dialog_lottery.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/system/clock.hpp"
#include "engine/ui/button.hpp"

namespace economy_testing {

void RewardTest::SetUp() {
  EconomyTest::SetUp();
  auto device = std::make_unique<engine::NullAudioDevice>();
  // Taken before the move on the next line, after which the unique_ptr here is empty; soundsPlayed
  // reads through this pointer.
  audio = device.get();
  engine::Audio::setDevice(std::move(device));
  DialogDailyReward::isShowing = false;
  DialogLottery::isShowing = false;
  auto* object = engine::SceneFiles::instantiate("Dialogs/DialogController");
  ASSERT_NE(object, nullptr);
  controller = object->getComponent<DialogController>();
  engine::createObject("AdsControl").addComponent<AdsControl>();
}

void RewardTest::TearDown() {
  EconomyTest::TearDown();
  // Cleared before setDevice swaps in a fresh device, so the fixture keeps no pointer to the old
  // one.
  audio = nullptr;
  engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  DialogDailyReward::isShowing = false;
  DialogLottery::isShowing = false;
  // Static as well, so a value set by one test would otherwise reach the next.
  GameController::starCount = 3;
}

long RewardTest::soundsPlayed() const {
  return audio->playsStarted();
}

void RewardTest::videoCompleted(const std::string& from) {
  ASSERT_NE(AdsControl::Instance(), nullptr);
  AdsControl::Instance()->onRewardVideoComplete(from);
}

void RewardTest::advanceClock(double seconds) {
  engine::WallClock::advance(std::chrono::duration_cast<engine::WallClock::Duration>(
      std::chrono::duration<double>(seconds)));
}

void RewardTest::click(Dialog& dialog, const std::string& path) {
  engine::GameObject* object = dialog.gameObject().findChild(path);
  ASSERT_NE(object, nullptr) << path;
  auto* button = object->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  button->click();
}

}  // namespace economy_testing
