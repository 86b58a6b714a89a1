/*
 * Starts a rewarded video on a click, or opens a notice chosen by the network state. No reward is
 * granted here: only the source name is handed to the facade, which announces it with the result.
 */
#include "economy/button_video.hpp"

#include "economy/ads_control.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/net/reachability.hpp"
#include "engine/system/log.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(ButtonVideo).base<ButtonBase>().field("VideoFrom", &ButtonVideo::VideoFrom);

void ButtonVideo::OnClick() {
  // Its click listener stays on the button after the behaviour is switched off again.
  if (!isActiveAndEnabled()) return;
  AdsControl* ads = AdsControl::Instance();
  // Both checks are needed: the availability call is static and can answer true with no facade
  // alive.
  if (ads && AdsControl::GetRewardAvailable()) {
    ads->showRewardVideo(VideoFrom);
    return;
  }
  DialogController* dialogs = DialogController::instance.get();
  if (!dialogs) {
    engine::Log::error("ui", "ButtonVideo: the scene has no DialogController");
    return;
  }
  // A missing facade ends up here too, and reads as a video still loading while the network is up.
  DialogType notice = engine::NetworkReachability::isReachable() ? DialogType::videoLoading
                                                                 : DialogType::noInternet;
  dialogs->ShowDialog(notice, DialogShow::OVER_CURRENT, "");
}
