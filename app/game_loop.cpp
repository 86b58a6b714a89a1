#include "app/game_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/exit_code.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/net/main_thread.hpp"
#include "engine/net/web_request.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/window_display.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A stall (a dragged window, a debugger) must not throw the game forward by seconds.
constexpr float kLongestFrame = 0.1f;
// A headless run with a script but no --seconds ends this long after the script's last step.
constexpr float kScriptTail = 5.0f;
// --seconds counts game time, which stands still while a dialog is open; the run still ends
// this long (in frame time) after the game time it asked for.
constexpr float kFrozenGrace = 30.0f;
// How long the end of a headless run waits for requests still out (each has its own time-out
// too), and the frames it then runs to deliver their answers.
constexpr auto kLongestAnswerWait = std::chrono::seconds(15);
constexpr int kDeliveryFrames = 10;

bool timeIsUp(const CommandLine& cl) {
  return cl.seconds && engine::Time::time() >= *cl.seconds - 1e-4f;
}

bool timeStoodStill(const CommandLine& cl) {
  if (!cl.seconds || engine::Time::unscaledTime() < *cl.seconds + kFrozenGrace) return false;
  engine::Log::warning("app", "game time stood still (a dialog is open?); ending the run");
  return true;
}

int runWindowed(const CommandLine& cl) {
  if (!engine::Graphics::openWindow("Splashdown", "Icons/window")) {
    std::cerr
        << "splashdown: no window could be opened (no display?); to play without one, run "
           "splashdown --headless --autoplay, or --headless with --seconds S or --script FILE\n";
    return exitStatus(ExitCode::noWindow);
  }
  engine::Input::useSdlEvents();
  engine::Audio::openSdl();
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!engine::Input::quitRequested() && !engine::WindowDisplay::lost() && !timeIsUp(cl) &&
         !timeStoodStill(cl)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float delta = static_cast<float>((now - last) / frequency);
    last = now;
    engine::Runtime::step(std::clamp(delta, 0.0f, kLongestFrame));
    // Without vertical sync (a virtual display, some drivers) nothing else holds the loop to
    // the screen's pace, and it would spin through every core it can get.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < kFrame - 0.002) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
  }
  return exitStatus(ExitCode::ok);
}

// Headless frames run as fast as the machine goes, so a run can reach its end before a
// request it made (a remote configuration fetch) is answered, sooner on a busy machine than on
// an idle one. The run waits for the answers and gives them a few frames to arrive, so what a
// server answered is kept however the machine is loaded.
void settleRequests() {
  const auto giveUp = std::chrono::steady_clock::now() + kLongestAnswerWait;
  for (int frame = 0; frame < kDeliveryFrames;) {
    if (engine::WebClient::inFlight() == 0) {
      engine::Runtime::step(kFrame);
      ++frame;
    } else if (std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      engine::Log::warning("app", "requests still unanswered at the end of the run");
      return;
    }
  }
}

bool runEnds(const CommandLine& cl, float scriptEnd) {
  if (timeIsUp(cl) || engine::Input::quitRequested() || timeStoodStill(cl)) return true;
  // Without --seconds the run ends after the script, counted in real (frame) time.
  return !cl.seconds && engine::Time::unscaledTime() >= scriptEnd + kScriptTail;
}

int runHeadless(const CommandLine& cl, float scriptEnd) {
  const long maxFrames = 60L * 60 * 60;  // an hour of frames: a run that never ends is a bug
  for (long frame = 0; frame < maxFrames; ++frame) {
    if (runEnds(cl, scriptEnd)) {
      // An answer the worker has finished may still wait in the main thread's queue.
      bool unanswered = engine::WebClient::inFlight() > 0 || engine::MainThread::pending() > 0;
      if (unanswered && !engine::Input::quitRequested()) settleRequests();
      return exitStatus(ExitCode::ok);
    }
    engine::Runtime::step(kFrame);
  }
  engine::Log::error("app", "headless run stopped after an hour of frames");
  return exitStatus(ExitCode::neverEnded);
}

}  // namespace

int runGame(const CommandLine& cl) {
  float scriptEnd = 0;
  if (!cl.script.empty()) {
    auto script = engine::InputScript::load(cl.script);
    if (!script) {
      std::cerr << "splashdown: the input script " << cl.script << " could not be read\n";
      return exitStatus(ExitCode::badArguments);
    }
    if (!script->actions().empty()) scriptEnd = script->actions().back().time;
    engine::Input::addSource(std::move(script));
  }
  int status = cl.headless ? runHeadless(cl, scriptEnd) : runWindowed(cl);
  if (!cl.screenshot.empty() && !engine::Graphics::saveScreenshot(cl.screenshot)) {
    std::cerr << "splashdown: the screenshot " << cl.screenshot << " could not be written\n";
    if (status == exitStatus(ExitCode::ok)) status = exitStatus(ExitCode::screenshotFailed);
  }
  return status;
}
