/*
 * Checks that an EngineSession cleans up by scope alone: a render device, an audio device and an
 * object are set up inside a block, and after its end all three must be gone.
 */
#include "engine/runtime/engine_session.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_render_device.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using EngineSessionTest = testing_support::EngineTest;

class WatchedAudio : public engine::NullAudioDevice {
 public:
  // Keeps a reference to the caller's flag, which must therefore outlive the device.
  explicit WatchedAudio(bool& closed) : closed_(closed) {}
  ~WatchedAudio() override { closed_ = true; }

 private:
  bool& closed_;
};

TEST_F(EngineSessionTest, LeavingTheScopeDropsTheScenesAndClosesEveryModule) {
  bool audioClosed = false;
  // Declared outside the block, so that it can show afterwards that its object has been destroyed.
  engine::Ref<engine::GameObject> object;
  {
    engine::EngineSession session;
    engine::Graphics::setDevice(std::make_unique<engine::NullRenderDevice>(64, 64));
    engine::Audio::setDevice(std::make_unique<WatchedAudio>(audioClosed));
    object = &engine::createObject("Probe");
    ASSERT_TRUE(object);
    ASSERT_NE(engine::Graphics::device(), nullptr);
  }
  EXPECT_EQ(engine::Graphics::device(), nullptr);
  EXPECT_TRUE(audioClosed);
  EXPECT_FALSE(object);
}

}  // namespace
