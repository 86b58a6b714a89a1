#pragma once

#include <filesystem>
#include <string>

#include "core/hint_helpter.hpp"
#include "engine/object/game_object.hpp"
#include "tests/core/session/session_fixture.hpp"

// The levels of tests/data/hints ("tiny_1".."tiny_3" of the section "tiny"; "tiny_1" and
// "tiny_2" have hint resources), played through the catalogue. Hint resources written by a
// test go to a scratch root searched first; the data directory is scratch too.
class HintTest : public SessionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays level `level` (0-based) of the section as the game does, and loads it.
  void play(int level, bool hintMode = false);
  // Loads the level directly, at the start of a physics step (as a fresh run does), so two
  // loads of it see the same physics for the same frames.
  void loadInStep(int level, bool hintMode = false);
  // Steps until the next scene load is in (a hint started by the button reloads the level).
  void waitForLevel(int level);
  // Makes `json` the hint resource of tiny_<level + 1>.
  void useHints(int level, const std::string& json);
  // Steps until the game stands at a hint step (or the limit of game time passes).
  engine::GameObject* runToStep(float limit = 60);
  // A tap where the object is.
  void tapObject(engine::GameObject& object);

  static HintHelpter& hints();

  std::filesystem::path scratch;
  long loads = 0;
};
