#include "frontend/loading_controller.hpp"

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "economy/ads_control.hpp"
#include "economy/man_style_manager.hpp"
#include "economy/remote_config.hpp"
#include "economy/sale_config.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "frontend/level_art.hpp"
#include "frontend/scene_anim_cover_manager.hpp"

SPLASH_COMPONENT(LoadingController).base<BaseController>();

void LoadingController::awake() {
  BaseController::awake();
  // The desktop loop runs at the display's rate (headless: fixed 1/60 s frames), which is
  // the 60 frames a second the phones were asked for.
}

void LoadingController::start() {
  SaleConfig::Instance()->updatePurchase();
  RemoteConfig::Instance()->onUserEnter();
  // Decoding a level's backdrop and pieces is most of a level load; the loading screen is
  // where the player already waits, so the section that play continues in is decoded here.
  decodeSectionPictures(LevelManager::continueSectionIndex());
  engine::Resources::preload<engine::Sprite>("Sprites/Effects");
  startSkinPromotion();
  AdsControl::ShowBanner();
  SceneAnimCoverManager::Instance()->loadScene(kNextScene);
}

void LoadingController::startSkinPromotion() {
  const RemoteConfig* config = RemoteConfig::Instance();
  ManStyleManager::instance().changePromoteMan(config->promote_man_id);
  // Nothing else starts the offer's three days: they start at the first start-up after the
  // player has passed the first offer level, so the panel, the offer and its countdown appear.
  const auto& levels = config->promote_man_level;
  if (!levels.empty() && PrefManager::getLevelPassed() >= levels.front())
    PrefManager::setManPromoteBeginTime();
}
