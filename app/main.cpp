/*
 * Runs the desktop game from start to exit. It parses the command line, sets process-wide engine
 * state from it, installs the desktop's platform services and hands control to the campaign,
 * autoplay or the game loop. Order matters: the data path is fixed before the player record,
 * settings and services read it. The services are held by locals declared before the engine
 * session, so C++ destroys them after it, whichever return ends the run. Bad arguments and a scene
 * that fails to load are reported on stderr and become the exit status.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.hpp"
#include "app/campaign.hpp"
#include "app/command_line.hpp"
#include "app/consent_analytics_installed.hpp"
#include "app/exit_code.hpp"
#include "app/game_loop.hpp"
#include "app/install_layout.hpp"
#include "app/version.hpp"
#include "economy/remote_cache_files.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/engine_session.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/ads/house_ad_network.hpp"
#include "platform/popups/native_popups.hpp"
#include "platform/purchasing/desktop_store.hpp"
#include "platform/remote_config/desktop_remote_config.hpp"
#include "platform/settings/settings.hpp"

namespace {

// Loaded when the command line names no scene.
constexpr const char* kLogoScene = "Logo";

// Ties the ad SDK to a scope, so each return in main after its creation uninstalls it. Copies are
// deleted because a copy's destructor would uninstall a second time.
struct HouseAdsInstalled {
  HouseAdsInstalled() { platform::AdSdk::install(std::make_unique<platform::HouseAdNetwork>()); }
  ~HouseAdsInstalled() { platform::AdSdk::uninstall(); }
  HouseAdsInstalled(const HouseAdsInstalled&) = delete;
  HouseAdsInstalled& operator=(const HouseAdsInstalled&) = delete;
};

// The desktop's remote configuration and popups; removed, like the ads, after the scenes.
struct DesktopServicesInstalled {
  DesktopServicesInstalled() {
    auto remote =
        std::make_unique<platform::DesktopRemoteConfig>(engine::Application::persistentDataPath());
    // Must happen before install, since the move below leaves remote null.
    remote->setCacheFiles(remoteCacheFiles);
    platform::RemoteConfigService::install(std::move(remote));
  }
  ~DesktopServicesInstalled() {
    platform::RemoteConfigService::uninstall();
    platform::NativePopups::uninstall();
  }
  DesktopServicesInstalled(const DesktopServicesInstalled&) = delete;
  DesktopServicesInstalled& operator=(const DesktopServicesInstalled&) = delete;
};

// Takes its arguments from main because both depend on the run: a window gives interactive true,
// headless with a script also true, headless without a script false.
struct DesktopStoreInstalled {
  DesktopStoreInstalled(const std::filesystem::path& ledger, bool interactive) {
    platform::PurchaseService::install(
        std::make_unique<platform::DesktopStore>(ledger, interactive));
  }
  ~DesktopStoreInstalled() { platform::PurchaseService::uninstall(); }
  DesktopStoreInstalled(const DesktopStoreInstalled&) = delete;
  DesktopStoreInstalled& operator=(const DesktopStoreInstalled&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
  // Drops the program name, so "splashdown --help" leaves one argument.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // An empty result means the arguments were refused and error says why. Usage then goes to
  // stderr, while a requested help text goes to stdout.
  auto cl = parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "splashdown: " << error << "\n" << commandLineUsage();
    return exitStatus(ExitCode::badArguments);
  }
  // Help and version return before any engine state is set or any player file is opened.
  if (cl->help) {
    std::cout << commandLineUsage();
    return exitStatus(ExitCode::ok);
  }
  if (cl->version) {
    std::cout << "splashdown " << splashdownVersion() << "\n";
    return exitStatus(ExitCode::ok);
  }

  // When no installed root is found, the base root stays as it was.
  if (auto installed = installedResourceRoot(executablePath()))
    engine::Resources::setBaseRoot(*installed);

  if (cl->verbose) engine::Log::setShownLevel(engine::LogLevel::Info);
  for (auto& root : cl->resources)
    engine::Resources::addOverlayRoot(root);
  // Has to precede the persistentDataPath() calls below, or the record, settings and ledger would
  // land in the default directory.
  if (!cl->dataDir.empty()) engine::Application::setPersistentDataPath(cl->dataDir);
  engine::Application::setHeadless(cl->headless);
  engine::Application::setDeveloperMode(cl->dev);
  // Autoplay keeps its record in memory: replays must neither read nor touch the player's.
  if (!cl->autoplay)
    engine::KeyValueStore::main().open(engine::Application::persistentDataPath() / "player.db");
  engine::SceneFiles::install();
  platform::Settings::load(engine::Application::persistentDataPath(), cl->settings);
  // The desktop stands in for the phone's ad SDK. Made before the engine's session, it is
  // removed after the scenes that use it are gone.
  HouseAdsInstalled houseAds;
  DesktopServicesInstalled desktopServices;
  // The desktop stands in for the phone's store too. A window or a script answers its sheet by
  // taps; autoplay keeps its ledger in memory, as it does the player's record.
  DesktopStoreInstalled store(cl->autoplay ? std::filesystem::path()
                                           : engine::Application::persistentDataPath() / "store.db",
                              !cl->headless || !cl->script.empty());
  ConsentAndAnalyticsInstalled consentAndAnalytics(engine::Application::persistentDataPath());
  // Declared last, so destroyed first: session, consent and analytics, store, desktop services,
  // ads.
  engine::EngineSession session;

  // Campaign wins if autoplay is set too.
  if (cl->campaign) return runCampaign(std::cout);
  if (cl->autoplay) return runAutoplay(*cl, std::cout);

  std::string scene = cl->scene.empty() ? kLogoScene : cl->scene;
  if (!engine::SceneManager::loadSceneNow(scene)) {
    std::cerr << "splashdown: scene \"" << scene << "\" is missing or could not be loaded\n";
    return exitStatus(ExitCode::sceneMissing);
  }

  // Without a window, a duration or a script, nothing given here would end the run. Autoplay has
  // returned by now, and a missing scene is reported ahead of this.
  if (cl->headless && !cl->seconds && cl->script.empty()) {
    std::cerr << "splashdown: a headless run needs --seconds S, --script FILE or --autoplay\n";
    return exitStatus(ExitCode::badArguments);
  }
  return runGame(*cl);
}
