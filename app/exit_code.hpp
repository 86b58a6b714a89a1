#pragma once

// The executable's exit statuses; scripts and CI read them.
enum class ExitCode : int {
  ok = 0,
  badArguments = 1,      // the command line, or the input script it names, cannot be used
  sceneMissing = 2,      // the first scene is missing or does not load
  noWindow = 3,          // no window could be opened (no display)
  neverEnded = 4,        // a headless run went an hour of frames without reaching its end
  screenshotFailed = 5,  // the run went well but its screenshot could not be written
  levelsLost = 6,        // autoplay: a level was lost, or none was played
};

constexpr int exitStatus(ExitCode code) {
  return static_cast<int>(code);
}
