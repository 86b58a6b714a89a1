#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.hpp"
#include "app/command_line.hpp"
#include "app/game_loop.hpp"
#include "app/install_layout.hpp"
#include "app/version.hpp"
#include "engine/audio/audio.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/net/web_request.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr const char* kLogoScene = "Logo";
constexpr int kExitBadArguments = 1;
constexpr int kExitSceneMissing = 2;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "splashdown: " << error << "\n" << commandLineUsage();
    return kExitBadArguments;
  }
  if (cl->help) {
    std::cout << commandLineUsage();
    return 0;
  }
  if (cl->version) {
    std::cout << "splashdown " << splashdownVersion() << "\n";
    return 0;
  }

  if (auto installed = installedResourceRoot(executablePath()))
    engine::Resources::setBaseRoot(*installed);

  if (cl->verbose) engine::Log::setShownLevel(engine::LogLevel::Info);
  for (auto& root : cl->resources)
    engine::Resources::addOverlayRoot(root);
  if (!cl->dataDir.empty()) engine::Application::setPersistentDataPath(cl->dataDir);
  engine::Application::setHeadless(cl->headless);
  engine::Application::setDeveloperMode(cl->dev);
  // Autoplay keeps its record in memory: replays must neither read nor touch the player's.
  if (!cl->autoplay)
    engine::KeyValueStore::main().open(engine::Application::persistentDataPath() / "player.db");
  engine::SceneFiles::install();

  if (cl->autoplay) {
    int status = runAutoplay(*cl, std::cout);
    engine::Runtime::reset();
    engine::Graphics::close();
    engine::Audio::close();
    engine::WebClient::shutdown();
    return status;
  }

  std::string scene = cl->scene.empty() ? kLogoScene : cl->scene;
  if (!engine::SceneManager::loadSceneNow(scene)) {
    std::cerr << "splashdown: scene \"" << scene << "\" is missing or could not be loaded\n";
    return kExitSceneMissing;
  }

  if (cl->headless && !cl->seconds && cl->script.empty()) {
    std::cerr << "splashdown: a headless run needs --seconds S, --script FILE or --autoplay\n";
    return kExitBadArguments;
  }
  int status = runGame(*cl);
  engine::Runtime::reset();
  engine::Graphics::close();
  engine::Audio::close();
  engine::WebClient::shutdown();
  return status;
}
