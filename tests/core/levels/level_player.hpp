#pragma once

#include <string>
#include <vector>

#include "engine/object/game_object.hpp"

// Plays a shipped level headless, the way a player would: taps at given moments of game time on
// given objects, then lets physics run until the figure is saved, explodes, the level is reloaded
// after a dead end, or time runs out.
namespace level_play {

struct Tap {
  float time = 0;       // seconds of game time since the level was loaded
  std::string object;   // name path from the scene's top objects, e.g. "sprites/Rope/Segment 3"
  int clickable = -1;   // or: position in the level's clickable index (as hint steps name it)
  int balloonGen = -1;  // or: the balloon made by this generator of the level (hint steps too)
};

struct Outcome {
  bool won = false;
  bool exploded = false;
  int stars = 0;       // the level controller's rating when the attempt ended
  float timeUsed = 0;  // fuse time used when the attempt ended
  std::string missed;  // a tap whose object could not be found or was not active
  // Game time since the load at which the try-again countdown came up, and at which the level
  // was loaded again (both -1 when it did not happen).
  float deadEndAt = -1;
  float reloadedAt = -1;
  std::string reloadedScene;       // the scene that the reload brought in
  std::vector<std::string> shown;  // the countdown's texts, in order
  float fuseLimit = 0;             // the level's time limit
};

struct Options {
  float limit = 60;  // game seconds at most
  std::string screenshotAt = {};
  float screenshotTime = 0;
  bool detectors = true;  // false: the level's failure detectors are taken out first
};

// The clickable index of the loaded level: objects tagged "clickable" under "sprites", depth
// first, parents before children, leaving out the figure and the water.
std::vector<engine::GameObject*> clickableIndex();

// Reads "Hints/Release/<section>/<scene>" into taps; empty when the resource is missing or bad.
std::vector<Tap> hintTaps(const std::string& section, const std::string& scene);

// Loads the scene, performs the taps and runs until the result (at most `limit` game seconds).
Outcome play(const std::string& scene, const std::vector<Tap>& taps, const Options& options);
inline Outcome play(const std::string& scene, const std::vector<Tap>& taps, float limit = 60) {
  return play(scene, taps, Options{.limit = limit});
}

}  // namespace level_play
