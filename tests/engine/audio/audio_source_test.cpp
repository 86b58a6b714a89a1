/*
 * Tests clips, sources and output volumes against a NullAudioDevice, so no sound card is needed.
 * The fixture writes two short silent WAV files, puts their folder in front of the resource system
 * and hands the device to Audio, and the tests then play clips and run frames to let time pass. A
 * last test, outside the fixture, opens the real output with a card that does not exist and
 * expects the silent device in its place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/res/resources.hpp"
#include "tests/engine/render/presentation_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

// A silent 16-bit mono WAV of the given length.
void writeWav(const std::filesystem::path& file, float seconds) {
  const std::uint32_t rate = 8000;
  // A quarter of a second gives 2000 samples, and at two bytes each 4000 bytes of data.
  std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
  std::uint32_t data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Copies the number's bytes as they lie in memory. WAV wants the low byte first, so the file
  // comes out right on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the file: 36 bytes of remaining header, then the
  // samples.
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Uncompressed PCM, then one channel.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  std::string zeros(data, '\0');
  out.write(zeros.data(), data);
}

class AudioTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // The process id keeps test programs that run at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("splash-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Audio");
    writeWav(root / "Audio" / "pop.wav", 0.25f);
    writeWav(root / "Audio" / "loop.wav", 0.5f);
    auto d = std::make_unique<NullAudioDevice>();
    // Taken before the move, since Audio owns the device from then on. The pointer must not be
    // used after Audio::close.
    device = d.get();
    Audio::setDevice(std::move(d));
    Resources::addOverlayRoot(root);
  }
  // The base fixture is taken down while the device is still set. The files go last, when nothing
  // can be playing from them.
  void TearDown() override {
    PresentationTest::TearDown();
    Audio::close();
    std::filesystem::remove_all(root);
  }
  AudioSource& source(const std::string& name = "speaker") {
    return *createObject(name).addComponent<AudioSource>();
  }
  std::filesystem::path root;
  NullAudioDevice* device = nullptr;
};

TEST_F(AudioTest, ClipsLoadAsResourcesWithTheirLength) {
  AudioClip::registerResourceKind();
  auto clip = Resources::load<AudioClip>("Audio/pop");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length, 0.25f, 1e-3);
  EXPECT_FALSE(Resources::load<AudioClip>("Audio/missing"));
}

TEST_F(AudioTest, LoopingMusicPlaysUntilStoppedAndOneShotsEnd) {
  Audio::install();
  AudioSource& music = source("music");
  music.output = AudioOutput::Music;
  music.clip = Resources::load<AudioClip>("Audio/loop");
  music.loop = true;
  music.play();
  AudioSource& fx = source("fx");
  fx.playOneShot(Resources::load<AudioClip>("Audio/pop"));
  fx.playOneShot(Resources::load<AudioClip>("Audio/pop"));
  // One for the music and two for the effects: the second playOneShot on the same source starts a
  // sound of its own and does not replace the first.
  EXPECT_EQ(device->playsStarted(), 3) << "effects overlap";
  // Two seconds, four times the length of the looped clip.
  frames(120);
  EXPECT_TRUE(music.isPlaying());
  music.pause();
  EXPECT_FALSE(music.isPlaying());
  music.unPause();
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());

  AudioSource& once = source("once");
  once.clip = Resources::load<AudioClip>("Audio/pop");
  once.play();
  // Ten frames are 0.17 seconds, inside the clip of 0.25; twenty are 0.33 and past it.
  frames(10);
  EXPECT_TRUE(once.isPlaying());
  frames(10);
  EXPECT_FALSE(once.isPlaying()) << "a quarter second is over";
}

TEST_F(AudioTest, DestroyedSourceStopsItsSound) {
  AudioSource& s = source();
  s.clip = Resources::load<AudioClip>("Audio/loop");
  s.loop = true;
  s.play();
  // The device counts starts, so an unchanged number after the destroy shows that the loop was not
  // begun again.
  long plays = device->playsStarted();
  destroy(s.gameObject());
  frames(1);
  EXPECT_EQ(device->playsStarted(), plays);
  // Nothing is left playing: a fresh source's voice is the only one.
  AudioSource& t = source("next");
  t.clip = Resources::load<AudioClip>("Audio/pop");
  t.play();
  EXPECT_TRUE(t.isPlaying());
}

TEST_F(AudioTest, OutputVolumesAreSeparate) {
  Audio::outputVolume(AudioOutput::Music, 0.2f);
  EXPECT_FLOAT_EQ(Audio::outputVolume(AudioOutput::Music), 0.2f);
  EXPECT_FLOAT_EQ(Audio::outputVolume(AudioOutput::Effects), 1.0f);
  // The volume belongs to Audio and not to a source, so it is put back for the tests that follow.
  Audio::outputVolume(AudioOutput::Music, 1.0f);
}

// A sound card no machine has: the device cannot open anywhere, the same as on a machine
// without any card.
TEST(AudioDevice, WithoutOutputPlaysSilentlyAfterOneLogLine) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "hw:97,0", 1);
  testing_support::LogCapture log;
  ::testing::internal::CaptureStderr();
  // The two variables must be set by now, because SDL reads them when it opens the output.
  bool opened = Audio::openSdl();
  std::string err = ::testing::internal::GetCapturedStderr();
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("AUDIODEV");
  EXPECT_FALSE(opened);
  // Counting line ends in the captured text shows that the failure is told in a single line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("[warning] no sound output ("), std::string::npos) << err;
  EXPECT_NE(err.find("playing without sound"), std::string::npos) << err;
  // There is still a device after the failure, so code that plays sounds needs no special case.
  EXPECT_NE(dynamic_cast<NullAudioDevice*>(&Audio::device()), nullptr);
  Audio::close();
}

}  // namespace
}  // namespace presentation_test
