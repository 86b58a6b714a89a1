#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/object/delegate.hpp"

namespace platform {

// The ad mediation SDK as the ads layer sees it: one initialisation with the user's consent,
// then interstitial, rewarded and banner units named by the SDK's unit id. A phone build puts
// the real SDK behind this; the desktop has the house-ad network.
//
// Events are raised on the main thread only. An implementation whose answers come from another
// thread hands them over with raise(), which queues them for the main thread's next drain.
class AdSdk {
 public:
  enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
  enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };

  struct SdkConfiguration {
    AdSdk::ConsentDialogState ConsentDialogState = AdSdk::ConsentDialogState::Unknown;
  };
  struct ErrorInfo {
    int Code = 0;
    std::string Message = {};
  };
  struct AdInfo {
    std::string AdUnitIdentifier = {};
    std::string NetworkName = {};
    std::string Placement = {};
    double Revenue = 0;
  };
  struct Reward {
    std::string Label = {};
    int Amount = 0;
  };

  // The well-known error codes.
  static constexpr int kNoFill = 204;
  static constexpr int kUnspecified = -1;
  static constexpr int kDisplayFailed = -23;

  virtual ~AdSdk();

  // Start-up. The key is read from the settings by the implementation and never logged.
  virtual void setHasUserConsent(bool consent) = 0;
  virtual bool hasUserConsent() const = 0;
  virtual void initializeSdk() = 0;
  virtual bool isInitialized() const = 0;
  virtual void showMediationDebugger() = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void showRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void setBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
  virtual void destroyBanner(const std::string& adUnitId) = 0;

  // The SDK in use; tests and the application install one. Without one, a desktop build answers
  // with nothing installed: requests are dropped with a log line (see NoAdSdk).
  static AdSdk& current();
  static void install(std::unique_ptr<AdSdk> sdk);
  static void uninstall();

  // The thread events are raised on; the one that installed the SDK.
  static bool onMainThread();

  engine::Multicast<void(SdkConfiguration)> OnSdkInitializedEvent;

  struct InterstitialEvents {
    engine::Multicast<void(std::string, AdInfo)> OnAdLoadedEvent;
    engine::Multicast<void(std::string, ErrorInfo)> OnAdLoadFailedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdDisplayedEvent;
    engine::Multicast<void(std::string, ErrorInfo, AdInfo)> OnAdDisplayFailedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdClickedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdHiddenEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdRevenuePaidEvent;
  } Interstitial;

  struct RewardedEvents {
    engine::Multicast<void(std::string, AdInfo)> OnAdLoadedEvent;
    engine::Multicast<void(std::string, ErrorInfo)> OnAdLoadFailedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdDisplayedEvent;
    engine::Multicast<void(std::string, ErrorInfo, AdInfo)> OnAdDisplayFailedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdClickedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdHiddenEvent;
    engine::Multicast<void(std::string, Reward, AdInfo)> OnAdReceivedRewardEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdRevenuePaidEvent;
  } Rewarded;

  struct BannerEvents {
    engine::Multicast<void(std::string, AdInfo)> OnAdLoadedEvent;
    engine::Multicast<void(std::string, ErrorInfo)> OnAdLoadFailedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdClickedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdExpandedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdCollapsedEvent;
    engine::Multicast<void(std::string, AdInfo)> OnAdRevenuePaidEvent;
  } Banner;

 protected:
  // Runs the raising of an event on the main thread: at once when called there, else queued
  // for the next frame. Safe from any thread.
  static void raise(std::function<void()> raising);
};

// What current() answers before an SDK is installed: logs each request, answers nothing.
class NoAdSdk : public AdSdk {
 public:
  void setHasUserConsent(bool consent) override;
  bool hasUserConsent() const override { return consent_; }
  void initializeSdk() override;
  bool isInitialized() const override { return false; }
  void showMediationDebugger() override;
  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void loadRewardedAd(const std::string& adUnitId) override;
  bool isRewardedAdReady(const std::string&) const override { return false; }
  void showRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void createBanner(const std::string& adUnitId, BannerPosition position) override;
  void setBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  void destroyBanner(const std::string& adUnitId) override;

 private:
  bool consent_ = false;
};

}  // namespace platform
