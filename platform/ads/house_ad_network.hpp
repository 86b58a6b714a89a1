#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/runtime/subsystem.hpp"
#include "platform/ads/ad_sdk.hpp"
#include "platform/ads/house_ad_cards.hpp"

namespace platform {

// The desktop ad network: it fills every unit with the game's own promotions. An interstitial is
// a full-screen card that can be closed after a while of real time; a rewarded video is a card
// with a countdown that grants the reward only when watched to its end; a banner is a strip at
// the bottom or top of the screen.
//
// What it answers comes from the settings "ads.house.*" (see docs/ads.md): load latency, fill,
// no-fill, load errors and display failures, and who watches in a headless run. Its answers are
// raised from a worker thread, as a phone SDK's are, and reach the game at the next frame.
class HouseAdNetwork : public AdSdk, public engine::Subsystem {
 public:
  // The object that stands for the SDK's call-back receiver.
  static constexpr const char* kCallbacksObjectName = "HouseAdsCallbacks";

  enum class Kind { Interstitial, Rewarded, Banner };
  enum class LoadOutcome { Fill, NoFill, Error };
  enum class DisplayOutcome { Ok, Fail, Silent };
  // Who sits in front of a headless run: watches every ad to its end, closes it early, or
  // nobody (only a script's taps close the card).
  enum class Viewer { Watch, CloseEarly, None };

  HouseAdNetwork();
  ~HouseAdNetwork() override;

  void setHasUserConsent(bool consent) override { consent_ = consent; }
  bool hasUserConsent() const override { return consent_; }
  void initializeSdk() override;
  bool isInitialized() const override { return initialized_; }
  void showMediationDebugger() override;

  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string& adUnitId) const override;
  void showInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void loadRewardedAd(const std::string& adUnitId) override;
  bool isRewardedAdReady(const std::string& adUnitId) const override;
  void showRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void createBanner(const std::string& adUnitId, BannerPosition position) override;
  void setBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  void destroyBanner(const std::string& adUnitId) override;

  // The card on screen, for scripts and tests.
  bool isCardShown() const { return static_cast<bool>(card_.root); }
  Kind cardKind() const { return cardKind_; }
  bool canClose() const;
  // Seconds of the rewarded countdown still to go (0 when none runs).
  float countdownLeft() const;
  // What a tap on the close button or on the promotion does.
  void tapClose();
  void tapAction();
  bool isBannerVisible(const std::string& adUnitId) const;
  engine::GameObject* bannerObject(const std::string& adUnitId) const;

  // How many requests of each sort it was asked, for tests.
  int loadRequests(Kind kind) const;

  // engine::Subsystem: due answers and the card's clock, after the frame's behaviours.
  int order() const override { return 40; }
  void endFrame() override;
  void reset() override;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    double dueAt = 0;
    LoadOutcome outcome = LoadOutcome::Fill;
    // Banners.
    bool created = false;
    bool visible = false;
    bool top = false;
    std::string placement = {};
    HouseCard strip = {};
  };
  struct Script {
    std::vector<std::string> entries;
    std::size_t next = 0;
    std::string take();
  };
  using Key = std::pair<Kind, std::string>;

  void load(Kind kind, const std::string& id);
  void show(Kind kind, const std::string& id, const std::string& placement);
  void answerLoad(Kind kind, const std::string& id, Unit& unit);
  void closeCard();
  void dropCard();
  void placeBanner(const std::string& id, Unit& unit);
  void ensureCallbacksObject();
  // Raises from a worker thread and waits until the event is queued for the main thread.
  void fromWorker(std::function<void()> raising);
  AdInfo info(Kind kind, const std::string& id, const std::string& placement) const;
  Script& loadScript(Kind kind);
  Script& displayScript(Kind kind);
  static const char* kindName(Kind kind);

  bool consent_ = false;
  bool initialized_ = false;
  bool initPending_ = false;
  double initDueAt_ = 0;
  float loadLatency_ = 0.5f;
  float initLatency_ = 0.1f;
  float interstitialCloseAfter_ = 2.0f;
  float rewardedCountdown_ = 5.0f;
  Viewer viewer_ = Viewer::Watch;
  ConsentDialogState consentState_ = ConsentDialogState::DoesNotApply;
  std::map<Key, Unit> units_;
  std::map<Kind, Script> loadScripts_;
  std::map<Kind, Script> displayScripts_;
  std::map<Kind, int> loadRequests_;
  int promotionIndex_ = 0;

  HouseCard card_ = {};
  Kind cardKind_ = Kind::Interstitial;
  std::string cardId_ = {};
  std::string cardPlacement_ = {};
  double cardShownAt_ = 0;
  bool rewardGranted_ = false;
  bool closeRequested_ = false;
  engine::Ref<engine::GameObject> callbacks_ = {};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
