#include "app/campaign.hpp"

#include <ostream>
#include <string>

#include "app/autoplay.hpp"
#include "app/exit_code.hpp"
#include "core/hint_helpter.hpp"
#include "core/level_manager.hpp"
#include "engine/object/scene_manager.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/dialog_win.hpp"

namespace {

// Frames to wait for a scene change or a dialog before calling the run stuck.
constexpr int kPatience = 60 * 30;

std::string currentLevelScene() {
  return LevelManager::levelSceneName(LevelManager::getCurrentSection(),
                                      LevelManager::levelIndex());
}

bool waitFor(auto done) {
  for (int frame = 0; frame < kPatience; ++frame) {
    if (done()) return true;
    autoplayStep();
  }
  return done();
}

DialogWin* winDialog() {
  DialogController* dialogs = DialogController::instance.get();
  return dialogs ? dynamic_cast<DialogWin*>(dialogs->current.get()) : nullptr;
}

bool nextShown(DialogWin* win) {
  return win->nextBtn && win->nextBtn->activeInHierarchy();
}

}  // namespace

int runCampaign(std::ostream& out) {
  if (!engine::SceneManager::loadSceneNow("Home")) return exitStatus(ExitCode::sceneMissing);
  for (int frame = 0; frame < 30; ++frame)
    autoplayStep();
  HintHelpter::reloadFromHintClick = true;
  LevelManager::continueGamePlay();  // what the home screen's play button does
  for (;;) {
    std::string scene = currentLevelScene();
    if (scene.empty()) break;
    bool loaded = waitFor([&] {
      return engine::SceneManager::activeScene().name() == scene &&
             engine::findObjectOfType<HintHelpter>() != nullptr;
    });
    if (!loaded) {
      out << scene << " never loaded" << std::endl;
      return exitStatus(ExitCode::neverEnded);
    }
    out << "playing " << scene << " number=" << LevelManager::getLevelName()
        << " section=" << LevelManager::sectionIndex() << " level=" << LevelManager::levelIndex()
        << std::endl;
    AutoplayResult result = autoplayLoadedLevel(scene);
    out << autoplayLine(result) << std::endl;
    if (!result.won) return exitStatus(ExitCode::levelsLost);
    // Next is tapped once the reveal has hidden it and brought it out again, as a player sees it.
    DialogWin* win = nullptr;
    if (!waitFor([&] { return (win = winDialog()) != nullptr && !nextShown(win); }) ||
        !waitFor([&] { return winDialog() == win && nextShown(win); })) {
      out << scene << ": the win dialog never offered Next" << std::endl;
      return exitStatus(ExitCode::neverEnded);
    }
    HintHelpter::reloadFromHintClick = true;
    win->onNext();
  }
  // Past the last level Next leads to the section screen.
  waitFor([] { return engine::SceneManager::activeScene().name() == "Section"; });
  out << "campaign done" << std::endl;
  return 0;
}
