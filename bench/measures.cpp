// The in-process measures: frame cost of each level against bare Box2D, scene load, and the
// durable store. The start-up time and the peak memory of whole processes are taken by
// bench/run around the executable and the start-up probe.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

#include "bench/bench_engine.hpp"
#include "bench/level_play.hpp"
#include "core/level_manager.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double sum(const std::vector<double>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0);
}

// The values of the frames that ran at least one fixed step.
std::vector<double> steppingFrames(const std::vector<double>& values,
                                   const std::vector<int>& steps) {
  std::vector<double> out;
  for (std::size_t i = 0; i < values.size() && i < steps.size(); ++i)
    if (steps[i] > 0) out.push_back(values[i]);
  return out;
}

// The overhead compares frames with their bare steps, so it is taken over the frames that
// stepped: a frame without a fixed step has no bare step (its bare cost is zero).
// ofMedians: the median frame over the median bare step. perFrame: each such frame over the
// bare steps of its own world (the copies the second play made at the same frame), the median
// over the run. They differ on a level whose run has two phases (the man falling, then lying
// still): its frame costs form two clusters, the two medians sit in the steep gap between
// them, at frames of different phases, and move by a tenth from run to run. ratioAll keeps
// the medians over every frame, the frames without a step counted with a bare cost of zero.
struct RunRatios {
  double perFrame = 0;
  double ofMedians = 0;
  double ratioAll = 0;
};

RunRatios ratiosOf(const PlayResult& run) {
  std::vector<double> each;
  for (std::size_t i = 0; i < run.frameSeconds.size() && i < run.bareSeconds.size(); ++i)
    if (run.frameSteps[i] > 0 && run.bareSeconds[i] > 0)
      each.push_back(run.frameSeconds[i] / run.bareSeconds[i]);
  double bare = median(steppingFrames(run.bareSeconds, run.frameSteps));
  double frame = median(steppingFrames(run.frameSeconds, run.frameSteps));
  double bareAll = median(run.bareSeconds);
  return {each.empty() ? 0 : median(each), bare > 0 ? frame / bare : 0,
          bareAll > 0 ? median(run.frameSeconds) / bareAll : 0};
}

constexpr int kRounds = 15;
// The levels whose frames are measured (those the benchmark filter lets through).
std::vector<BenchLevel> framedLevels;

// The frames are timed in a run that makes no bare copies, the bare steps in a second run of
// the same play that makes them: a copy made inside a frame leaves the caches full of it, and
// the frames of such a run cost 4-7% more. Fixed frames and the same taps play the same, which
// each frame's step count checks; a run whose plays differ is reported as not measured.
PlayResult measuredRun(const BenchLevel& level) {
  PlayOptions framesOnly;
  framesOnly.measureBare = false;
  PlayOptions bareOnly;
  bareOnly.measureDraw = false;
  PlayResult run = playLevel(level, framesOnly);
  PlayResult bare = playLevel(level, bareOnly);
  if (bare.frameSteps != run.frameSteps || bare.taps != run.taps || bare.won != run.won) {
    run.samePlay = false;
    return run;
  }
  run.bareSeconds = std::move(bare.bareSeconds);
  run.skippedJoints = bare.skippedJoints;
  run.contacts = bare.contacts;
  run.bareContacts = bare.bareContacts;
  run.jumps = bare.jumps;
  run.casts = bare.casts;
  run.bareCastSeconds = std::move(bare.bareCastSeconds);
  return run;
}

// Every measured level is played out kRounds times, round by round over all of them, before
// the first is reported: a burst of the machine's own load then spoils a run of several
// levels, which their medians leave out, instead of every run of one level.
const std::vector<PlayResult>& runsOf(const BenchLevel& level) {
  static std::map<std::string, std::vector<PlayResult>> runs;
  static bool played = false;
  if (!played) {
    played = true;
    for (int round = 0; round < kRounds; ++round)
      for (const BenchLevel& l : framedLevels)
        if (l.present) runs[l.scene].push_back(measuredRun(l));
  }
  return runs[level.scene];
}

// Each iteration reports one of the level's runs. The times are those of the fastest run, the
// one least disturbed by the rest of the machine; the ratios are the median of the runs'
// ratios, which a run disturbed in its engine frames or in its bare steps does not move.
void levelFrame(benchmark::State& state, BenchLevel level) {
  if (!level.present) {
    state.SkipWithError(("scene Scenes/" + level.scene + " is missing").c_str());
    return;
  }
  const std::vector<PlayResult>& runs = runsOf(level);
  const PlayResult* best = nullptr;
  double bestMedian = 1e9;
  std::vector<double> ratios, ratiosPerFrame, ratiosAll;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next >= runs.size() || !runs[next].loaded) {
      state.SkipWithError(("scene " + level.scene + " did not load").c_str());
      return;
    }
    const PlayResult& run = runs[next++];
    if (!run.samePlay) {
      state.SkipWithError(
          ("scene " + level.scene + " played differently with bare copies").c_str());
      return;
    }
    double m = median(run.frameSeconds);
    state.SetIterationTime(m);
    RunRatios r = ratiosOf(run);
    ratios.push_back(r.ofMedians);
    ratiosPerFrame.push_back(r.perFrame);
    ratiosAll.push_back(r.ratioAll);
    if (m < bestMedian) {
      bestMedian = m;
      best = &run;
    }
  }
  const PlayResult& kept = *best;
  double bareMedian = median(steppingFrames(kept.bareSeconds, kept.frameSteps));
  double steppingMedian = median(steppingFrames(kept.frameSeconds, kept.frameSteps));
  double bareTotal = sum(kept.bareSeconds);
  state.counters["frame_ms"] = bestMedian * 1e3;
  state.counters["frame_ms_p95"] = [&] {
    auto v = kept.frameSeconds;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 95 / 100] * 1e3;
  }();
  state.counters["bare_ms"] = bareMedian * 1e3;
  state.counters["draw_ms"] = median(kept.drawSeconds) * 1e3;
  state.counters["frame_step_ms"] = steppingMedian * 1e3;
  state.counters["ratio_median"] = median(ratios);
  state.counters["ratio_runs_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_runs_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["ratio_per_frame"] = median(ratiosPerFrame);
  state.counters["ratio_all"] = median(ratiosAll);
  state.counters["ratio_total"] = bareTotal > 0 ? sum(kept.frameSeconds) / bareTotal : 0;
  state.counters["frames"] = static_cast<double>(kept.frameSeconds.size());
  state.counters["steps"] = kept.steps;
  state.counters["bodies"] = kept.bodies;
  state.counters["joints"] = kept.joints;
  state.counters["skipped_joints"] = kept.skippedJoints;
  state.counters["jumps"] = static_cast<double>(kept.jumps);
  state.counters["casts"] = static_cast<double>(kept.casts);
  state.counters["bare_cast_ms"] =
      median(steppingFrames(kept.bareCastSeconds, kept.frameSteps)) * 1e3;
  // How faithful the bare copy is: its contacts over the world's (1 is the same broad phase).
  if (kept.contacts > 0)
    state.counters["bare_contacts"] =
        static_cast<double>(kept.bareContacts) / static_cast<double>(kept.contacts);
  state.counters["taps"] = kept.taps;
  state.counters["by_hint"] = kept.byHint ? 1 : 0;
  state.counters["won"] = kept.won ? 1 : 0;
  state.counters["store_writes"] = static_cast<double>(kept.storeWrites);
  state.counters["shipped"] = level.shipped ? 1 : 0;
  state.counters["game_s"] = kept.gameSeconds;
}

// From the scene file to the end of the level's first frame. Cold: every cache empty (the
// first level of a run); warm: pictures, sounds and file texts already in memory (the next
// level, whose pieces the last one loaded), the scene file parsed again. Cold and decoded:
// as cold, with a device that keeps pixels, so that every picture decodes at load as it does
// for a window (whose loading screen decodes them before the first level instead).
// Loads the scene and runs its first frame as one timed iteration; false (the benchmark marked
// failed) when it does not load.
// Each time also goes to `times`, whose median the load figures report: a load is a few
// milliseconds, so one disturbed iteration moves a mean by more than the engine's own changes.
bool timedLoad(benchmark::State& state, const std::string& scene, std::vector<double>& times) {
  double t0 = nowSeconds();
  bool ok = engine::SceneManager::loadSceneNow(scene);
  engine::Runtime::step(kFrame);
  times.push_back(nowSeconds() - t0);
  state.SetIterationTime(times.back());
  if (!ok) state.SkipWithError(("scene " + scene + " did not load").c_str());
  return ok;
}

enum class Caches { warm, cold, coldDecoded };

constexpr int kLoadRounds = 10;
constexpr int kLoadsPerRound = 10;
// The levels whose loads are measured, for each kind of caches.
std::map<Caches, std::vector<BenchLevel>> loadedLevels;

// The load times of one kind, taken round by round over every level before the first is
// reported (each round starts each level afresh and loads it kLoadsPerRound times), for the
// reason the level runs are: a burst of the machine's load spoils a round, not a level.
// Empty for a level that did not load.
const std::vector<double>& loadTimesOf(const BenchLevel& level, Caches caches) {
  static std::map<std::pair<Caches, std::string>, std::vector<double>> times;
  static std::map<Caches, bool> measured;
  if (!measured[caches]) {
    measured[caches] = true;
    for (int round = 0; round < kLoadRounds; ++round)
      for (const BenchLevel& l : loadedLevels[caches]) {
        if (!l.present) continue;
        auto& into = times[{caches, l.scene}];
        if (round > 0 && into.empty()) continue;  // it did not load before
        resetBenchEngine();
        // Not drawn every frame: only the decoding differs from the headless load.
        if (caches == Caches::coldDecoded)
          engine::Graphics::setDevice(std::make_unique<DiscardingDevice>(), false);
        if (!l.sectionName.empty()) {
          LevelManager::sectionIndex(l.sectionIndex);
          LevelManager::levelIndex(l.levelIndex);
        }
        engine::SceneManager::loadSceneNow(l.scene);
        engine::Runtime::step(kFrame);
        for (int i = 0; i < kLoadsPerRound; ++i) {
          if (caches != Caches::warm) engine::Resources::clearCache();
          engine::SceneFiles::clearCache();
          double t0 = nowSeconds();
          bool ok = engine::SceneManager::loadSceneNow(l.scene);
          engine::Runtime::step(kFrame);
          if (!ok) {
            into.clear();
            break;
          }
          into.push_back(nowSeconds() - t0);
        }
      }
  }
  return times[{caches, level.scene}];
}

void sceneLoad(benchmark::State& state, BenchLevel level, Caches caches) {
  if (!level.present) {
    state.SkipWithError(("scene Scenes/" + level.scene + " is missing").c_str());
    return;
  }
  const std::vector<double>& times = loadTimesOf(level, caches);
  std::size_t next = 0;
  for (auto _ : state) {
    if (next >= times.size()) {
      state.SkipWithError(("scene " + level.scene + " did not load").c_str());
      return;
    }
    state.SetIterationTime(times[next++]);
  }
  state.counters["median_ms"] = median(times) * 1e3;
  state.counters["shipped"] = level.shipped ? 1 : 0;
}

// The first level after the game's own start-up: every cache emptied, then the loading scene
// "Splash" runs until "Home" is up, as a player's session begins, and the level is loaded from
// there. With `preload`, every picture is decoded before, as a loading screen could do with
// Resources::preload. Each iteration starts over.
void sceneLoadAfterHome(benchmark::State& state, BenchLevel level, bool preload) {
  if (!level.present || level.sectionName.empty()) {
    state.SkipWithError(("scene Scenes/" + level.scene + " is missing").c_str());
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    resetBenchEngine();
    engine::Resources::clearCache();
    engine::SceneFiles::clearCache();
    engine::SceneManager::loadSceneNow("Splash");
    for (int frame = 0; frame < 600 && engine::SceneManager::activeScene().name() != "Home";
         ++frame)
      engine::Runtime::step(kFrame);
    if (engine::SceneManager::activeScene().name() != "Home") {
      state.SkipWithError("Splash did not lead to Home");
      return;
    }
    engine::Runtime::step(kFrame);
    if (preload) engine::Resources::preload<engine::Sprite>("");
    LevelManager::sectionIndex(level.sectionIndex);
    LevelManager::levelIndex(level.levelIndex);
    if (!timedLoad(state, level.scene, times)) return;
  }
  state.counters["median_ms"] = median(times) * 1e3;
}

// One durable write of the player record: on disk when the call returns.
void storeWrite(benchmark::State& state) {
  auto file = benchDataDir() / "store-bench.db";
  std::filesystem::remove(file);
  engine::KeyValueStore store;
  if (!store.open(file)) {
    state.SkipWithError("the store file could not be opened");
    return;
  }
  std::int32_t value = 0;
  for (auto _ : state)
    store.setInt("level_0_star", ++value);  // a new value each time, so each call writes
  state.counters["writes"] = static_cast<double>(store.writeCount());
}

}  // namespace

// What --benchmark_filter lets through, tested the way Google Benchmark tests it (a search in
// the full name); a negative filter is not read, and lets everything through.
bool filterPasses(const std::string& filter, const std::string& name) {
  if (filter.empty() || filter[0] == '-') return true;
  try {
    return std::regex_search(name, std::regex(filter));
  } catch (const std::regex_error&) {
    return true;
  }
}

int main(int argc, char** argv) {
  std::string filter;
  for (int i = 1; i < argc; ++i)
    if (std::string_view arg = argv[i]; arg.starts_with("--benchmark_filter="))
      filter = std::string(arg.substr(std::string_view("--benchmark_filter=").size()));
  benchmark::Initialize(&argc, argv);
  const std::vector<BenchLevel> levels = discoverLevels();
  for (const BenchLevel& level : levels)
    if (filterPasses(filter, "LevelFrame/" + level.scene +
                                 "/iterations:" + std::to_string(kRounds) + "/manual_time"))
      framedLevels.push_back(level);
  // One measure at a time over every level, frames first: a measure taken right after
  // another one meets the heap that one left (the load measures load scenes hundreds of
  // times, the preload decodes every picture), which no player's process has.
  for (const BenchLevel& level : levels)
    benchmark::RegisterBenchmark(("LevelFrame/" + level.scene).c_str(), levelFrame, level)
        ->UseManualTime()
        ->Iterations(kRounds)
        ->Unit(benchmark::kMillisecond);
  for (auto [kind, caches] : {std::pair{"SceneLoadCold/", Caches::cold},
                              {"SceneLoad/", Caches::warm},
                              {"SceneLoadColdDecoded/", Caches::coldDecoded}})
    for (const BenchLevel& level : levels) {
      std::string name = kind + level.scene;
      if (filterPasses(filter, name + "/iterations:" +
                                   std::to_string(kLoadRounds * kLoadsPerRound) + "/manual_time"))
        loadedLevels[caches].push_back(level);
      benchmark::RegisterBenchmark(name.c_str(), sceneLoad, level, caches)
          ->UseManualTime()
          ->Iterations(kLoadRounds * kLoadsPerRound)
          ->Unit(benchmark::kMillisecond);
    }
  for (bool preload : {false, true})
    for (const BenchLevel& level : levels) {
      if (!level.shipped) continue;
      std::string kind = preload ? "SceneLoadPreloaded/" : "SceneLoadAfterHome/";
      benchmark::RegisterBenchmark((kind + level.scene).c_str(), sceneLoadAfterHome, level, preload)
          ->UseManualTime()
          ->Iterations(preload ? 3 : 7)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark("StoreWrite", storeWrite)->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(benchDataDir(), ignored);
  return 0;
}
