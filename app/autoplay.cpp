#include "app/autoplay.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

#include "app/exit_code.hpp"
#include "core/game_controller.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "core/man.hpp"
#include "engine/input/input.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/time/time.hpp"
#include "frontend/dialog.hpp"
#include "frontend/dialog_controller.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Game time a level may run past its time limit before it counts as stuck.
constexpr float kGrace = 15.0f;
// Frames (real time) a level may take at most, however often the game stands still.
constexpr long kMaxFrames = 60L * 60 * 5;
constexpr int kTapsPerStep = 3;

bool windowed = false;

}  // namespace

void autoplayStep() {
  Uint64 begin = windowed ? SDL_GetTicks64() : 0;
  engine::Runtime::step(kFrame);
  if (windowed) {
    // Watched in a window, the replay runs at the speed a player would see it.
    Uint64 spent = SDL_GetTicks64() - begin;
    if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
}

namespace {

void step() {
  autoplayStep();
}

// A tap where the hint hand's fingertip stands, as a player follows the hand.
void tapAt(engine::Vec2 screen) {
  engine::Input::pushPointerDown(screen);
  step();
  engine::Input::pushPointerUp(screen);
  step();
}

std::string timeText(float t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(t));
  return text;
}

// Whether the physics has no time left over from the last frame. A level loaded then meets
// the same physics steps in the same frames as a fresh run (how designers record), so the
// recorded taps land in the same state of the level.
bool atStepStart() {
  float left =
      std::fmod(engine::Time::time() - engine::Time::fixedTime(), engine::Time::kFixedDeltaTime);
  return left < 0.0017f || left > engine::Time::kFixedDeltaTime - 0.0017f;
}

AutoplayResult lost(const std::string& scene, std::string why) {
  return {.scene = scene, .won = false, .why = std::move(why)};
}

}  // namespace

AutoplayResult autoplayLevel(int section, int level, const std::string& sceneName) {
  if (section >= 0) {
    LevelManager::sectionIndex(section);
    LevelManager::levelIndex(level);
  }
  engine::Time::timeScale(1);
  for (int frame = 0; frame < 6 && !atStepStart(); ++frame)
    step();
  engine::Input::reset();
  HintHelpter::reloadFromHintClick = true;
  if (!engine::SceneManager::loadSceneNow(sceneName)) {
    HintHelpter::reloadFromHintClick = false;
    return lost(sceneName, "scene missing");
  }
  return autoplayLoadedLevel(sceneName);
}

AutoplayResult autoplayLoadedLevel(const std::string& sceneName) {
  engine::Ref<HintHelpter> hints = engine::findObjectOfType<HintHelpter>();
  engine::Ref<Man> man = engine::findObjectOfType<Man>();
  engine::Ref<GameController> controller = engine::findObjectOfType<GameController>();
  if (!hints) return lost(sceneName, "no hint engine in the scene");
  if (!hints->isInHint) return lost(sceneName, "no hint to play");
  if (!man || !controller) return lost(sceneName, "no figure or level controller in the scene");
  float limit = controller->timeLimitTotal;

  engine::Ref<Dialog> closing;
  std::int32_t triedStep = -1;
  int taps = 0;
  for (long frame = 0; frame < kMaxFrames; ++frame) {
    if (!hints || !man || !controller) return lost(sceneName, "the level was left");
    if (man->hasWon())
      return {.scene = sceneName,
              .won = true,
              .stars = GameController::starCount,
              .time = controller->timeUsed()};
    if (man->hasExploded())
      return lost(sceneName, "exploded time=" + timeText(controller->timeUsed()));
    if (controller->attemptEnded()) return lost(sceneName, "ended without a win");
    if (controller->failTry && controller->failTry->activeInHierarchy())
      return lost(sceneName, "dead end detected time=" + timeText(controller->timeUsed()));
    if (hints->levelTime() > limit + kGrace)
      return lost(sceneName, "timed out at step " + std::to_string(hints->hintIndex) + " of " +
                                 std::to_string(hints->playback().size()));
    // Start-of-level prompts stand in the way of the replay: close them as a player would.
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs && dialogs->current && dialogs->current != closing) {
      closing = dialogs->current;
      dialogs->CloseCurrentDialog();
    }
    if (engine::GameObject* shown = hints->shownObject()) {
      taps = triedStep == hints->hintIndex ? taps + 1 : 1;
      triedStep = hints->hintIndex;
      if (taps > kTapsPerStep)
        return lost(sceneName, "step " + std::to_string(triedStep) + " (" + shown->path() +
                                   ") does not take the tap");
      std::optional<engine::Vec2> hand = hints->handScreenPoint();
      if (!hand) return lost(sceneName, "step " + std::to_string(triedStep) + " shows no hand");
      tapAt(*hand);
      continue;
    }
    step();
  }
  return lost(sceneName, "stuck at step " + std::to_string(hints->hintIndex));
}

std::string autoplayLine(const AutoplayResult& r) {
  if (r.won) return r.scene + " won stars=" + std::to_string(r.stars) + " time=" + timeText(r.time);
  return r.scene + " lost " + r.why;
}

int runAutoplay(const CommandLine& cl, std::ostream& out) {
  windowed = false;
  if (!cl.headless) {
    windowed = engine::Graphics::openWindow("Splashdown autoplay");
    if (windowed)
      engine::Input::useSdlEvents();
    else
      out << "no window could be opened: playing headless\n";
  }
  struct Level {
    int section;
    int level;
    std::string scene;
  };
  std::vector<Level> levels;
  const auto& sections = LevelManager::levelData();
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (std::size_t l = 0; l < sections[s].sceneName.size(); ++l) {
      std::string scene = LevelManager::levelSceneName(sections[s], static_cast<std::int32_t>(l));
      if (cl.scene.empty() || cl.scene == scene)
        levels.push_back({static_cast<int>(s), static_cast<int>(l), scene});
    }
  if (!cl.scene.empty() && levels.empty()) levels.push_back({-1, -1, cl.scene});

  int passed = 0;
  int failed = 0;
  for (const Level& level : levels) {
    if (engine::Input::quitRequested()) break;
    AutoplayResult result = autoplayLevel(level.section, level.level, level.scene);
    (result.won ? passed : failed) += 1;
    out << autoplayLine(result) << std::endl;
  }
  out << passed << " passed, " << failed << " failed" << std::endl;
  return exitStatus(failed == 0 && passed > 0 ? ExitCode::ok : ExitCode::levelsLost);
}
