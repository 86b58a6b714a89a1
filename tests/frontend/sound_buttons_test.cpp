/*
 * Drives the toggle and click-sound button components over a null audio device, which lets the
 * tests count started plays instead of hearing them. SetUp installs the device and loads the two
 * sprites, makeButton builds the object and runs a frame, and each test then compares the stored
 * switch, the sprite or the device. The image and button pointers are null until makeButton has
 * run, so a test calls it first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/pref_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/object/game_object.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "frontend/button_sound.hpp"
#include "frontend/button_toggle_bg_music.hpp"
#include "frontend/button_toggle_sound.hpp"
#include "frontend/sound_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class SoundButtons : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Taken before the move below, which empties the unique_ptr and hands ownership to the audio
    // system.
    audio = device.get();
    engine::Audio::setDevice(std::move(device));
    on = engine::Resources::load<engine::Sprite>("Sprites/UI/btn_sound_on");
    off = engine::Resources::load<engine::Sprite>("Sprites/UI/btn_sound_off");
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The counting device stays in place through the base teardown; a fresh one then follows, so
    // no count or last clip carries over into a later test.
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  }

  template <class T>
  T* makeButton() {
    auto& object = engine::createObject("Toggle");
    image = object.addComponent<engine::Image>();
    button = object.addComponent<engine::Button>();
    T* toggle = object.addComponent<T>();
    // The assignments are compiled only for types derived from ButtonToggle; other components need
    // not have these fields.
    if constexpr (std::is_base_of_v<ButtonToggle, T>) {
      toggle->on = on;
      toggle->off = off;
    }
    // The component starts in this frame, so the sprites have to be set before it.
    frames(1);
    return toggle;
  }

  engine::NullAudioDevice* audio = nullptr;
  engine::SpritePtr on, off;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(SoundButtons, MusicToggleFollowsTheSwitchAndDrivesTheMusic) {
  PrefManager::setBgMusiceEnable(false);
  auto* toggle = makeButton<ButtonToggleBgMusic>();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(image->sprite, off);

  button->click();
  EXPECT_TRUE(PrefManager::isBgMusiceEnable());
  EXPECT_EQ(image->sprite, on);
  EXPECT_TRUE(SoundManager::Instance()->bgAudioSource->isPlaying());

  button->click();
  EXPECT_FALSE(PrefManager::isBgMusiceEnable());
  EXPECT_EQ(image->sprite, off);
  EXPECT_FALSE(SoundManager::Instance()->bgAudioSource->isPlaying());
}

TEST_F(SoundButtons, SoundToggleSwitchesTheEffects) {
  auto* toggle = makeButton<ButtonToggleSound>();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(image->sprite, on);

  button->click();
  EXPECT_FALSE(PrefManager::isSoundEnable());
  EXPECT_EQ(image->sprite, off);
  // Still 0 afterwards, so neither the toggle's own click nor this request started a play.
  SoundManager::Instance()->playSound(SoundManager::Sound::coins);
  EXPECT_EQ(audio->playsStarted(), 0);

  button->click();
  EXPECT_TRUE(PrefManager::isSoundEnable());
  SoundManager::Instance()->playSound(SoundManager::Sound::coins);
  EXPECT_EQ(audio->playsStarted(), 1);
}

TEST_F(SoundButtons, SettingIsOnUpdatesTheSpriteWithoutTouchingTheSwitch) {
  auto* toggle = makeButton<ButtonToggleSound>();
  toggle->IsOn(false);
  EXPECT_EQ(image->sprite, off);
  EXPECT_TRUE(PrefManager::isSoundEnable());
}

TEST_F(SoundButtons, ClickButtonPlaysTheButtonSound) {
  makeButton<ButtonSound>();
  button->click();
  ASSERT_NE(audio->lastClip(), nullptr);
  EXPECT_EQ(audio->lastClip()->name, "button");
  EXPECT_EQ(audio->playsStarted(), 1);
}

}  // namespace
