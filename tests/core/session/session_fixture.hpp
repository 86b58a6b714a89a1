#pragma once

#include <string>

#include "engine/audio/null_audio_device.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "frontend/dialog_type.hpp"
#include "tests/support/engine_fixture.hpp"

// A level scene from tests/data/core_session, taps at world points, the sounds played and the
// dialogs asked for.
class SessionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the scene; its behaviours start with the next frame.
  void load(const std::string& scene);
  // A press in one frame and its release in the next, at a world point.
  void tap(engine::Vec2 world);
  void press(engine::Vec2 world);
  void moveTo(engine::Vec2 world);
  void release(engine::Vec2 world);
  // Steps frames until the game clock has reached t (a frame at most past it).
  void runUntil(float gameTime);

  static engine::GameObject& object(const std::string& path);
  // The kind of the current dialog, or -1 without one.
  static int currentDialog();
  std::string lastSound() const;
  long soundsPlayed() const { return audio->playsStarted(); }

  engine::NullAudioDevice* audio = nullptr;
};
