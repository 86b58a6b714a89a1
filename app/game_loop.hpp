#pragma once

#include "app/command_line.hpp"

// Runs the loaded game until the command line's end: --seconds of game time, the window
// closed, or (headless) the last scripted action. Answers the process exit status.
int runGame(const CommandLine& cl);
