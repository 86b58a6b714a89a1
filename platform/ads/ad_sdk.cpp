/*
 * Holds the one ad SDK of the process and answers with a do-nothing SDK while none is installed.
 * install() also records the calling thread, and raise() compares against it to decide whether an
 * event runs at once or goes through the main thread's queue.
 */
#include "platform/ads/ad_sdk.hpp"

#include "engine/net/main_thread.hpp"
#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "AdSdk";

struct Installed {
  std::unique_ptr<AdSdk> sdk;
  std::unique_ptr<AdSdk> none;
  // Starts as the thread that first touches this record; install() overwrites it with its own
  // caller.
  std::thread::id mainThread = std::this_thread::get_id();
};

Installed& installed() {
  static Installed i;
  return i;
}

void dropped(const std::string& what) {
  engine::Log::warning(kLog, "AdSdk: no ad SDK installed; " + what + " dropped");
}

}  // namespace

AdSdk::~AdSdk() = default;

AdSdk& AdSdk::current() {
  Installed& i = installed();
  if (i.sdk) return *i.sdk;
  // Made on demand and then kept, so repeated calls give the same object. Handlers subscribed to
  // it are not carried over to an SDK installed later.
  if (!i.none) i.none = std::make_unique<NoAdSdk>();
  return *i.none;
}

// Destroys the SDK installed before, so a reference from an earlier current() must not be used
// after this call.
void AdSdk::install(std::unique_ptr<AdSdk> sdk) {
  installed().sdk = std::move(sdk);
  installed().mainThread = std::this_thread::get_id();
}

void AdSdk::uninstall() {
  installed().sdk.reset();
  installed().none.reset();
}

bool AdSdk::onMainThread() {
  return std::this_thread::get_id() == installed().mainThread;
}

void AdSdk::raise(std::function<void()> raising) {
  if (onMainThread())
    raising();
  else
    engine::MainThread::post(std::move(raising));
}

void NoAdSdk::setHasUserConsent(bool consent) {
  consent_ = consent;
}
void NoAdSdk::initializeSdk() {
  dropped("initialisation");
}
void NoAdSdk::showMediationDebugger() {
  dropped("mediation debugger");
}
void NoAdSdk::loadInterstitial(const std::string& id) {
  dropped("interstitial load of " + id);
}
void NoAdSdk::showInterstitial(const std::string& id, const std::string&) {
  dropped("interstitial show of " + id);
}
void NoAdSdk::loadRewardedAd(const std::string& id) {
  dropped("rewarded load of " + id);
}
void NoAdSdk::showRewardedAd(const std::string& id, const std::string&) {
  dropped("rewarded show of " + id);
}
void NoAdSdk::createBanner(const std::string& id, BannerPosition) {
  dropped("banner creation of " + id);
}
void NoAdSdk::setBannerPlacement(const std::string&, const std::string&) {}
void NoAdSdk::showBanner(const std::string& id) {
  dropped("banner show of " + id);
}
void NoAdSdk::hideBanner(const std::string&) {}
void NoAdSdk::destroyBanner(const std::string&) {}

}  // namespace platform
