/*
 * Clicks through the settings dialog, and the pause menu where it has the same switches, and
 * checks that each click reaches both the stored preferences and what is shown. The switch tests
 * run once per dialog type and the store button tests once per sales channel. Stored or static
 * state is set before the dialog opens, then frames run, then buttons are clicked by their path
 * inside the dialog. The last tests count taps on the title to find where the test mode opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hint_helpter.hpp"
#include "core/pref_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/ui/image.hpp"
#include "frontend/channel_controller.hpp"
#include "frontend/dialog_pause.hpp"
#include "frontend/dialog_setting.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/sound_manager.hpp"
#include "tests/frontend/level_end/level_end_fixture.hpp"

namespace {

// Takes the bare file name: btn_sound_off is loaded as Sprites/UI/btn_sound_off.
engine::SpritePtr sprite(const char* name) {
  return engine::Resources::load<engine::Sprite>(std::string("Sprites/UI/") + name);
}

// The path starts at the dialog's own object and must lead to a child with an Image, as both
// lookups are used unchecked.
engine::SpritePtr shownOn(Dialog& dialog, const char* path) {
  return dialog.gameObject().findChild(path)->getComponent<engine::Image>()->sprite;
}

// The pause menu and the settings dialog share the two switches.
class Switches : public LevelEndTest, public ::testing::WithParamInterface<DialogType> {};

TEST_P(Switches, FlipTheRecordAndTheirSprites) {
  // Sound is stored as off while music stays on, so the first sprites show that the dialog reads
  // the record rather than starting from one fixed look.
  PrefManager::setSoundEnable(false);
  controller->ShowDialog(GetParam(), DialogShow::REPLACE_CURRENT, "");
  Dialog* dialog = controller->current.get();
  frames(1);
  EXPECT_EQ(shownOn(*dialog, "Frame/Sound"), sprite("btn_sound_off"));
  EXPECT_EQ(shownOn(*dialog, "Frame/Music"), sprite("btn_music_on"));

  click(*dialog, "Frame/Sound");
  EXPECT_TRUE(PrefManager::isSoundEnable());
  EXPECT_EQ(shownOn(*dialog, "Frame/Sound"), sprite("btn_sound_on"));
  click(*dialog, "Frame/Sound");
  EXPECT_FALSE(PrefManager::isSoundEnable());
  EXPECT_EQ(shownOn(*dialog, "Frame/Sound"), sprite("btn_sound_off"));

  // The music switch must also act on the running source at once: the first click stops it, the
  // second starts it again.
  auto music = SoundManager::Instance()->bgAudioSource;
  click(*dialog, "Frame/Music");
  EXPECT_FALSE(PrefManager::isBgMusiceEnable());
  EXPECT_EQ(shownOn(*dialog, "Frame/Music"), sprite("btn_music_off"));
  EXPECT_FALSE(music->isPlaying());
  click(*dialog, "Frame/Music");
  EXPECT_TRUE(PrefManager::isBgMusiceEnable());
  EXPECT_EQ(shownOn(*dialog, "Frame/Music"), sprite("btn_music_on"));
  EXPECT_TRUE(music->isPlaying());
}

// The names of a suite's cases must be unique and hold only letters, digits and underscores, so
// each case takes the name of its dialog type.
INSTANTIATE_TEST_SUITE_P(Dialogs, Switches,
                         ::testing::Values(DialogType::pause, DialogType::setting),
                         [](const auto& info) { return std::string(dialogTypeName(info.param)); });

TEST_F(LevelEndTest, TheLanguageButtonCyclesThroughEveryLanguage) {
  auto* setting = show<DialogSetting>(DialogType::setting);
  frames(1);
  auto* localization = LocalizationManager::Instance();
  const auto& languages = localization->languageName;
  // With a single language the index below would stay at 0 and the clicks would prove nothing.
  ASSERT_GT(languages.size(), 1u);
  EXPECT_EQ(text(*setting, "Frame/BtnLanguage/Label"), "ENGLISH");
  EXPECT_EQ(text(*setting, "Frame/Header/Title"), "SETTINGS");

  // Runs up to and including the size so that the last click wraps round. With three languages the
  // clicks reach 1, 2 and then 0, which is English again.
  for (std::size_t i = 1; i <= languages.size(); ++i) {
    click(*setting, "Frame/BtnLanguage");
    const auto& [key, name] = languages[i % languages.size()];
    EXPECT_EQ(localization->getLanguage(), key);
    EXPECT_EQ(PrefManager::getLocalizetion(), key);
    EXPECT_EQ(text(*setting, "Frame/BtnLanguage/Label"), name);
    EXPECT_EQ(text(*setting, "Frame/Header/Title"),
              localization->getLocalizeString("settings_title"))
        << "the dialog's own texts follow";
  }
  EXPECT_EQ(localization->getLanguage(), "English");
}

struct ChannelCase {
  std::int32_t channel;
  bool restoreShown, removeAdsShown;
};

class StoreButtons : public LevelEndTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(StoreButtons, FollowTheSalesChannel) {
  ChannelController::channel = GetParam().channel;
  auto* setting = show<DialogSetting>(DialogType::setting);
  frames(1);
  EXPECT_EQ(setting->restore->activeSelf(), GetParam().restoreShown);
  EXPECT_EQ(setting->removeAds->activeSelf(), GetParam().removeAdsShown);
}

// The first case shows only the remove-ads button, the second neither, the third both.
INSTANTIATE_TEST_SUITE_P(
    Channels, StoreButtons,
    ::testing::Values(ChannelCase{ChannelController::CHANNEL_OVERSEA, false, true},
                      ChannelCase{ChannelController::CHANNEL_CHINA, false, false},
                      ChannelCase{7, true, true}));

// The hidden spot is the dialog's title.
class TestMode : public LevelEndTest {
 protected:
  void tap(Dialog& dialog, int times) {
    for (int i = 0; i < times; ++i)
      click(dialog, "Frame/Header/Title");
  }
};

TEST_F(TestMode, IsInertWithoutTheDeveloperSetting) {
  testing_support::LogCapture log;
  auto* setting = show<DialogSetting>(DialogType::setting);
  frames(1);
  // Far more taps than the ten that are enough in developer mode, so a merely higher threshold
  // would not explain the silence.
  tap(*setting, 25);
  EXPECT_EQ(PrefManager::getCoin(), 0);
  EXPECT_FALSE(HintHelpter::openEdit);
  EXPECT_FALSE(log.contains("open test mode"));
}

TEST_F(TestMode, OpensFromTheTenthTapInDeveloperRuns) {
  engine::Application::setDeveloperMode(true);
  auto* setting = show<DialogSetting>(DialogType::setting);
  frames(1);
  {
    testing_support::LogCapture log;
    // Nine taps must leave no trace in coins, flag or log; the tenth alone brings all three.
    tap(*setting, 9);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_FALSE(HintHelpter::openEdit);
    EXPECT_FALSE(log.contains("open test mode"));
    tap(*setting, 1);
    EXPECT_EQ(PrefManager::getCoin(), 1000);
    EXPECT_TRUE(HintHelpter::openEdit);
    EXPECT_TRUE(log.contains("error [DialogSetting] open test mode"));
  }
  // The eleventh tap grants another 1000, so the condition is ten or more, not each tenth tap.
  tap(*setting, 1);
  EXPECT_EQ(PrefManager::getCoin(), 2000) << "every further tap grants again";

  // The count lives with the dialog.
  setting->Close();
  seconds(0.5f);
  setting = show<DialogSetting>(DialogType::setting);
  frames(1);
  // Had the eleven earlier taps been carried over, each of these nine would grant 1000 and the
  // balance would be 11000.
  tap(*setting, 9);
  EXPECT_EQ(PrefManager::getCoin(), 2000);
}

}  // namespace
