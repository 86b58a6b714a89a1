// Runs the game's own main (renamed splashdown_main at build time) and watches it from a
// frame-loop module of its own, for the measures of whole processes:
//   splash_startup_probe --first-frame-of SCENE -- GAME OPTIONS
//     prints the monotonic clock at the end of the first frame of SCENE, then exits;
//   splash_startup_probe --visit A,B,C [--linger S] -- GAME OPTIONS
//     from the first frame of A on, shows each scene for S real seconds (default 1), then
//     prints the peak resident memory and exits.
#include <sys/resource.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/scene_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"

// The game's main; its symbol is plain "main" renamed, hence C linkage.
extern "C" int splashdown_main(int argc, char** argv);

namespace {

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

[[noreturn]] void finish(int status) {
  std::fflush(stdout);
  std::_Exit(status);
}

class Probe final : public engine::Subsystem {
 public:
  std::vector<std::string> scenes;
  bool visit = false;
  float linger = 1.0f;

  // After drawing, so the frame is complete when the clock is read.
  int order() const override { return INT_MAX; }

  void endFrame() override {
    const std::string& active = engine::SceneManager::activeScene().name();
    if (!visit) {
      if (active != scenes.front()) return;
      std::printf("first_frame_ns %lld\npeak_kb %ld\n", monotonicNs(), peakKb());
      finish(0);
    }
    if (next_ == 0) {
      if (active != scenes.front()) return;
      arrived(active);
      return;
    }
    double now = engine::Time::unscaledTime();
    if (waiting_) {
      if (active == scenes[next_ - 1]) {
        arrived(active);
      } else if (now - since_ > kGiveUp) {
        std::printf("missing %s\n", scenes[next_ - 1].c_str());
        waiting_ = false;
        since_ = now - linger;  // on to the next one at once
      }
      return;
    }
    if (now - since_ < linger) return;
    if (next_ >= scenes.size()) {
      std::printf("peak_kb %ld\n", peakKb());
      finish(0);
    }
    engine::SceneManager::loadScene(scenes[next_]);
    ++next_;
    waiting_ = true;
    since_ = now;
  }

 private:
  static constexpr float kGiveUp = 5.0f;

  void arrived(const std::string& scene) {
    std::printf("visited %s\n", scene.c_str());
    if (next_ == 0) next_ = 1;
    waiting_ = false;
    since_ = engine::Time::unscaledTime();
  }

  std::size_t next_ = 0;
  bool waiting_ = false;
  float since_ = 0;
};

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

int usage() {
  std::fprintf(stderr,
               "usage: splash_startup_probe (--first-frame-of SCENE | --visit A,B,... "
               "[--linger S]) -- GAME OPTIONS\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  static Probe probe;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    if (i + 1 >= argc) return usage();
    if (a == "--first-frame-of") {
      probe.scenes = {argv[++i]};
    } else if (a == "--visit") {
      probe.scenes = splitList(argv[++i]);
      probe.visit = true;
    } else if (a == "--linger") {
      probe.linger = std::strtof(argv[++i], nullptr);
    } else {
      return usage();
    }
  }
  if (probe.scenes.empty() || i >= argc) return usage();
  engine::Runtime::addSubsystem(probe);
  // The game sees its own name and the options after "--".
  std::vector<char*> gameArgs{argv[0]};
  for (++i; i < argc; ++i)
    gameArgs.push_back(argv[i]);
  gameArgs.push_back(nullptr);
  int status = splashdown_main(static_cast<int>(gameArgs.size()) - 1, gameArgs.data());
  std::printf("ended before the probe's scene (status %d)\n", status);
  return status == 0 ? 3 : status;
}
