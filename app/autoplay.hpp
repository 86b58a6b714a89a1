#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.hpp"

// --autoplay: plays levels by their recorded hints, tapping whatever the hint hand shows, and
// reports each level ("<scene> won stars=N time=T" or "<scene> lost <why>") and then
// "N passed, M failed". Every level of the catalogue, or only the --scene one.
struct AutoplayResult {
  std::string scene = {};
  bool won = false;
  int stars = 0;
  float time = 0;        // the clock when the figure was saved
  std::string why = {};  // for a lost level
};

// Plays one level (section and level of the catalogue, or a scene outside it when section is
// -1) in hint mode to its end. The engine must be set up (scene files installed).
AutoplayResult autoplayLevel(int section, int level, const std::string& sceneName);
// Plays the level scene already loaded (in hint mode) to its end.
AutoplayResult autoplayLoadedLevel(const std::string& sceneName);
// One frame of 1/60 s (paced to real time when watched in a window).
void autoplayStep();

std::string autoplayLine(const AutoplayResult& result);

// Answers the exit status: 0 when every level was won.
int runAutoplay(const CommandLine& cl, std::ostream& out);
