/*
 * Pins down how SoundManager names, loads, caches and plays the effects and the looping music. The
 * fixture swaps in a null audio device, whose started-play count and last clip stand in for real
 * output. Effects go from the switch check through the manager's own cache to the device, while
 * music has a source of its own that can be paused, resumed and stopped. Several tests drop the
 * engine's resource cache between plays, so that only the manager's cache can explain the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/pref_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "frontend/sound_manager.hpp"
#include "tests/support/engine_fixture.hpp"

using Sound = SoundManager::Sound;

namespace {

class SoundManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Only observes: ownership leaves with the move, so the pointer is good only while this device
    // stays installed.
    audio = device.get();
    engine::Audio::setDevice(std::move(device));
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
  }
  engine::NullAudioDevice* audio = nullptr;
};

struct NameCase {
  Sound sound;
  const char* name;
};

class SoundNames : public SoundManagerTest, public ::testing::WithParamInterface<NameCase> {};

// Checks the enum-to-name mapping and the shipped file together. For boom the path is
// "Audio/boom", found if it exists with either of the two extensions.
TEST_P(SoundNames, EachEffectIsShippedUnderItsExactName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(SoundManager::soundName(c.sound), c.name);
  const std::string path = std::string("Audio/") + c.name;
  EXPECT_TRUE(engine::Resources::locate(path, {".ogg", ".wav"})) << path;
}

const NameCase kNames[] = {
    {Sound::boom, "boom"},
    {Sound::button, "button"},
    {Sound::jumpinwater, "jumpinwater"},
    {Sound::star, "star"},
    {Sound::ballon, "ballon"},
    {Sound::popup, "popup"},
    {Sound::characterunlock, "characterunlock"},
    {Sound::freeprize, "freeprize"},
    {Sound::coins, "coins"},
    {Sound::hints, "hints"},
    {Sound::rewardx3, "rewardx3"},
    {Sound::rain, "rain"},
    {Sound::redClick, "redClick"},
    {Sound::win, "win"},
    {Sound::fail, "fail"},
    {Sound::bubble, "bubble"},
    {Sound::spring, "spring"},
    {Sound::Switch, "Switch"},
    {Sound::Catapult, "Catapult"},
};
// Breaks the build when the number of effects changes and this table does not, so a new effect
// cannot go untested unnoticed.
static_assert(std::size(kNames) == SoundManager::kSoundCount);

// Names each case after its effect. GoogleTest accepts only letters, digits and underscores here
// and wants the names unique, so every entry of the table has to keep to that.
INSTANTIATE_TEST_SUITE_P(Every, SoundNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, MusicIsShipped) {
  EXPECT_TRUE(engine::Resources::locate("Audio/bg_gameplay", {".ogg", ".wav"}));
}

TEST_F(SoundManagerTest, MadeOnceOnAKeptObjectWithEffectsThenMusicOutput) {
  SoundManager* manager = SoundManager::Instance();
  EXPECT_EQ(SoundManager::Instance(), manager);
  auto& object = manager->gameObject();
  EXPECT_EQ(object.name(), "SoundManager");
  EXPECT_EQ(object.scene(), &engine::SceneManager::keptScene());
  auto sources = object.getComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  // The order is part of the check: the first source on the object carries effects, the second
  // carries music.
  EXPECT_EQ(manager->audioSource.get(), sources[0]);
  EXPECT_EQ(manager->bgAudioSource.get(), sources[1]);
  EXPECT_EQ(sources[0]->output, engine::AudioOutput::Effects);
  EXPECT_EQ(sources[1]->output, engine::AudioOutput::Music);
}

TEST_F(SoundManagerTest, EffectsSwitchedOffNeitherPlayNorLoad) {
  PrefManager::setSoundEnable(false);
  SoundManager::Instance()->playSound(Sound::boom);
  EXPECT_EQ(audio->playsStarted(), 0);
  // An empty cache shows that the switch is tested before any loading; a failed load would have
  // left an entry too.
  EXPECT_TRUE(SoundManager::Instance()->soundCache.empty());
}

TEST_F(SoundManagerTest, AnEffectIsLoadedOnceAndCached) {
  SoundManager* manager = SoundManager::Instance();
  manager->playSound(Sound::redClick);
  ASSERT_NE(audio->lastClip(), nullptr);
  const engine::AudioClip* first = audio->lastClip();
  EXPECT_EQ(first->name, "redClick");
  // Even with the resource cache dropped the manager plays its own copy: no second load.
  engine::Resources::clearCache();
  manager->playSound(Sound::redClick);
  manager->playSound(Sound::redClick);
  EXPECT_EQ(audio->playsStarted(), 3);
  EXPECT_EQ(audio->lastClip(), first);
  EXPECT_EQ(manager->soundCache.size(), 1u);
}

TEST_F(SoundManagerTest, AMissingEffectIsLookedForOnce) {
  const auto empty = std::filesystem::temp_directory_path() / "splash-no-audio";
  std::filesystem::create_directories(empty);
  // With the base root on an empty folder the effect cannot be found, which forces the failure
  // path.
  engine::Resources::setBaseRoot(empty);
  testing_support::LogCapture log;
  SoundManager* manager = SoundManager::Instance();
  manager->playSound(Sound::Catapult);
  // Dropped so that a second request to the resources could not be answered quietly from their
  // cache and escape the count below.
  engine::Resources::clearCache();
  manager->playSound(Sound::Catapult);
  EXPECT_EQ(audio->playsStarted(), 0);
  // Has to come before the indexing, which inserts an empty entry for a missing key and would make
  // the next check pass by itself.
  ASSERT_EQ(manager->soundCache.count(Sound::Catapult), 1u);
  EXPECT_FALSE(manager->soundCache[Sound::Catapult]);
  // Each search that fails is expected to log the path, so one matching line for two plays means
  // that the second was answered by the empty cache entry.
  int lookups = 0;
  for (auto& line : log.lines())
    if (line.find("Audio/Catapult") != std::string::npos) ++lookups;
  EXPECT_EQ(lookups, 1) << log.joined();
}

// Follows the started-play count through the whole cycle: two playBg calls give 1, pause and
// resume leave it at 1, and only a play after stopBg raises it to 2.
TEST_F(SoundManagerTest, MusicLoopsAndIsNotRestartedByASecondPlay) {
  SoundManager* manager = SoundManager::Instance();
  manager->playBg();
  manager->playBg();
  EXPECT_EQ(audio->playsStarted(), 1);
  ASSERT_TRUE(manager->bgAudioSource->isPlaying());
  EXPECT_TRUE(manager->bgAudioSource->loop);
  EXPECT_EQ(manager->bgAudioSource->clip, manager->getBgClip());
  EXPECT_EQ(manager->getBgClip()->name, "bg_gameplay");

  manager->bgPause();
  EXPECT_FALSE(manager->bgAudioSource->isPlaying());
  manager->bgResume();
  EXPECT_TRUE(manager->bgAudioSource->isPlaying());
  EXPECT_EQ(audio->playsStarted(), 1) << "resumed where it stood";

  manager->stopBg();
  EXPECT_FALSE(manager->bgAudioSource->isPlaying());
  manager->playBg();
  EXPECT_TRUE(manager->bgAudioSource->isPlaying());
  EXPECT_EQ(audio->playsStarted(), 2);
}

TEST_F(SoundManagerTest, MusicKeepsPlayingAcrossSceneLoads) {
  // Makes the test data folder searchable as well, for the "empty" scene loaded below.
  engine::Resources::addOverlayRoot(testing_support::testData("frontend"));
  SoundManager* manager = SoundManager::Instance();
  manager->playBg();
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("empty"));
  // 120 steps of 1/60 s are two seconds of running in the new scene, enough for a late stop or
  // restart to show.
  for (int i = 0; i < 120; ++i)
    engine::Runtime::step(1.0f / 60.0f);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_TRUE(manager->bgAudioSource->isPlaying());
  EXPECT_EQ(audio->playsStarted(), 1);
}

}  // namespace
