#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_engine.hpp"

// What one played-out run of a level cost, frame by frame.
struct PlayResult {
  bool loaded = false;
  bool won = false;
  bool byHint = false;  // the taps came from the level's recorded hint
  // False when the frames and the bare steps came from two runs that played differently.
  bool samePlay = true;
  int taps = 0;
  std::vector<double> frameSeconds;     // the engine's whole frame
  std::vector<double> bareSeconds;      // the same fixed steps of a plain Box2D copy
  std::vector<double> bareCastSeconds;  // the part of those spent casting particle paths
  std::vector<int> frameSteps;          // fixed steps in each frame (0 in about one of six)
  // Building the frame's geometry for a device that keeps its pixels (a window would), which
  // the headless frame above leaves out; the triangles themselves go nowhere.
  std::vector<double> drawSeconds;
  int steps = 0;
  int bodies = 0;  // most bodies the world held at once
  int joints = 0;
  int skippedJoints = 0;  // joints the bare copy could not make
  long jumps = 0;         // bodies the objects' moves made jump between steps, summed
  long casts = 0;         // particle paths cast against the world, summed
  // Contacts summed over the frames: the world's, and its bare copy's after the copy found
  // them. They match but for pairs the world drops at its next step anyway.
  long contacts = 0;
  long bareContacts = 0;
  std::uint64_t storeWrites = 0;
  float gameSeconds = 0;
};

struct PlayOptions {
  bool measureBare = true;
  bool measureDraw = true;
  float longestGameSeconds = 30;  // a level that never ends is cut here
};

// Loads the level and plays it to its end: by its hint ("Hints/Release/<section>/<scene>")
// when it has one, else by tapping its clickables one after another. The run ends when the
// result dialog shows (or at the time limit).
PlayResult playLevel(const BenchLevel& level, const PlayOptions& options);
