/*
 * Imitates a phone ad SDK with the game's own promotions. Requests only record what is wanted and
 * when it is due; endFrame() then answers loads, runs the countdown of the card on screen and
 * closes it. Settings script how loads and displays turn out and whether a pretend viewer closes
 * the cards. Events go out through fromWorker(), which queues them for the main thread, so
 * handlers run after the call that caused them. Time is unscaled, so a paused game does not hold
 * up an ad.
 */
#include "platform/ads/house_ad_network.hpp"

#include <cmath>
#include <future>

#include "engine/object/scene_manager.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "HouseAds";
// Seconds a rewarded card stays up before the CloseEarly viewer leaves it without the reward.
constexpr float kCloseEarlyAfter = 1.0f;

void log(const std::string& line) {
  engine::Log::info(kLog, "HouseAds: " + line);
}

// Accepts one text or a list and skips list entries that are not texts: ["no_fill", 3, "fill"]
// gives two entries. The result has at least one entry, which Script::take() relies on. An absent
// setting takes the fallback without a warning.
std::vector<std::string> scriptEntries(const std::string& key, const std::string& fallback) {
  nlohmann::json j = Settings::get(key);
  std::vector<std::string> out;
  if (j.is_string()) out.push_back(j.get<std::string>());
  if (j.is_array())
    for (auto& e : j)
      if (e.is_string()) out.push_back(e.get<std::string>());
  if (!j.is_null() && out.empty())
    engine::Log::warning(kLog, "HouseAds: " + key + " is neither a text nor a list of texts; \"" +
                                   fallback + "\" is used");
  if (out.empty()) out.push_back(fallback);
  return out;
}

// Words are translated when a load uses them, not at start-up, so the warning for a misspelt one
// appears with that load.
HouseAdNetwork::LoadOutcome loadOutcome(const std::string& word) {
  if (word == "fill") return HouseAdNetwork::LoadOutcome::Fill;
  if (word == "no_fill") return HouseAdNetwork::LoadOutcome::NoFill;
  if (word == "error") return HouseAdNetwork::LoadOutcome::Error;
  engine::Log::warning(kLog, "HouseAds: unknown load outcome \"" + word + "\"; fill is used");
  return HouseAdNetwork::LoadOutcome::Fill;
}

HouseAdNetwork::DisplayOutcome displayOutcome(const std::string& word) {
  if (word == "ok") return HouseAdNetwork::DisplayOutcome::Ok;
  if (word == "fail") return HouseAdNetwork::DisplayOutcome::Fail;
  if (word == "silent") return HouseAdNetwork::DisplayOutcome::Silent;
  engine::Log::warning(kLog, "HouseAds: unknown display outcome \"" + word + "\"; ok is used");
  return HouseAdNetwork::DisplayOutcome::Ok;
}

// Any other word, including the default "does_not_apply", ends as DoesNotApply without a warning.
AdSdk::ConsentDialogState consentState(const std::string& word) {
  if (word == "applies") return AdSdk::ConsentDialogState::Applies;
  if (word == "unknown") return AdSdk::ConsentDialogState::Unknown;
  return AdSdk::ConsentDialogState::DoesNotApply;
}

// Watch and CloseEarly let endFrame() close cards by itself; with None a card stays until
// tapClose().
HouseAdNetwork::Viewer viewerSetting() {
  std::string word = Settings::getString("ads.house.viewer", "auto");
  if (word == "watch") return HouseAdNetwork::Viewer::Watch;
  if (word == "close_early") return HouseAdNetwork::Viewer::CloseEarly;
  if (word == "none") return HouseAdNetwork::Viewer::None;
  if (word != "auto")
    engine::Log::warning(kLog, "HouseAds: unknown viewer \"" + word + "\"; auto is used");
  // A person sits at a window; a headless run must not wait for one.
  return engine::Application::isHeadless() ? HouseAdNetwork::Viewer::Watch
                                           : HouseAdNetwork::Viewer::None;
}

}  // namespace

// Steps through the entries and then repeats the last one: "no_fill", "fill" gives no_fill, fill,
// fill and so on. An empty list would make size() - 1 wrap round, so a script needs at least one
// entry.
std::string HouseAdNetwork::Script::take() {
  std::string word = entries[std::min(next, entries.size() - 1)];
  if (next < entries.size()) ++next;
  return word;
}

// These words are also part of the settings keys, as in "ads.house.rewarded.loads", so changing
// one changes which settings are read.
const char* HouseAdNetwork::kindName(Kind kind) {
  switch (kind) {
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Rewarded:
      return "rewarded";
    case Kind::Banner:
      return "banner";
  }
  return "interstitial";
}

HouseAdNetwork::HouseAdNetwork() {
  initLatency_ = Settings::getFloat("ads.house.init_latency", 0.1f);
  loadLatency_ = Settings::getFloat("ads.house.load_latency", 0.5f);
  interstitialCloseAfter_ = Settings::getFloat("ads.house.interstitial.close_after", 2.0f);
  rewardedCountdown_ = Settings::getFloat("ads.house.rewarded.countdown", 5.0f);
  consentState_ =
      consentState(Settings::getString("ads.house.consent_dialog_state", "does_not_apply"));
  viewer_ = viewerSetting();
  for (Kind k : {Kind::Interstitial, Kind::Rewarded, Kind::Banner}) {
    std::string base = std::string("ads.house.") + kindName(k);
    loadScripts_[k] = Script{scriptEntries(base + ".loads", "fill")};
    displayScripts_[k] = Script{scriptEntries(base + ".displays", "ok")};
  }
  // Comes last because endFrame() works from the values read above.
  engine::Runtime::addSubsystem(*this);
}

HouseAdNetwork::~HouseAdNetwork() {
  // Unregistering first keeps endFrame() from running on a network that is being taken apart.
  engine::Runtime::removeSubsystem(*this);
  dropCard();
  for (auto& [key, unit] : units_)
    if (unit.strip.root) engine::destroy(*unit.strip.root);
}

// Calls raise() from another thread, so the event is queued rather than run inside the caller.
// Waiting for that thread keeps events in the order of the calls: displayed comes before revenue.
// The raising captures the network itself, so the weak reference drops an event whose turn comes
// after the network is gone.
void HouseAdNetwork::fromWorker(std::function<void()> raising) {
  std::weak_ptr<bool> alive = alive_;
  auto guarded = [alive, raising = std::move(raising)] {
    if (!alive.expired()) raising();
  };
  std::async(std::launch::async, [guarded] { AdSdk::raise(guarded); }).wait();
}

AdSdk::AdInfo HouseAdNetwork::info(Kind, const std::string& id,
                                   const std::string& placement) const {
  return AdInfo{
      .AdUnitIdentifier = id, .NetworkName = "House", .Placement = placement, .Revenue = 0};
}

void HouseAdNetwork::initializeSdk() {
  // The key setting is read as a phone SDK would take it; the house network needs none.
  bool hasKey = !Settings::getString("ads.sdk_key").empty();
  log(std::string("initialising (consent ") + (consent_ ? "given" : "not given") +
      (hasKey ? ", key set)" : ", no key)"));
  ensureCallbacksObject();
  // A repeated call neither moves the deadline nor raises the event twice.
  if (initialized_ || initPending_) return;
  initPending_ = true;
  initDueAt_ = engine::Time::unscaledTime() + initLatency_;
}

void HouseAdNetwork::showMediationDebugger() {
  std::string line = "units:";
  // Gives, for example, "units: banner/x=loading". Ready is tested first, since a unit with a
  // ready ad can be loading again.
  for (auto& [key, unit] : units_)
    line += std::string(" ") + kindName(key.first) + "/" + key.second +
            (unit.ready     ? "=ready"
             : unit.loading ? "=loading"
                            : "=empty");
  log(line);
}

void HouseAdNetwork::ensureCallbacksObject() {
  if (callbacks_) return;
  engine::GameObject& o = engine::createObject(kCallbacksObjectName);
  engine::SceneManager::dontDestroyOnLoad(o);
  callbacks_ = &o;
}

// Returns a reference because take() moves the script forward. The constructor filled in all three
// kinds, so the lookup does not create an empty script.
HouseAdNetwork::Script& HouseAdNetwork::loadScript(Kind kind) {
  return loadScripts_[kind];
}

HouseAdNetwork::Script& HouseAdNetwork::displayScript(Kind kind) {
  return displayScripts_[kind];
}

int HouseAdNetwork::loadRequests(Kind kind) const {
  auto it = loadRequests_.find(kind);
  return it == loadRequests_.end() ? 0 : it->second;
}

// Counts the request even when the unit is already loading, but such a repeat takes no script
// entry. The outcome is fixed here rather than when the answer is due, so entries are used up in
// the order of the requests.
void HouseAdNetwork::load(Kind kind, const std::string& id) {
  ++loadRequests_[kind];
  Unit& unit = units_[{kind, id}];
  if (unit.loading) return;  // one request at a time per unit, as phone SDKs do
  unit.loading = true;
  unit.outcome = loadOutcome(loadScript(kind).take());
  unit.dueAt = engine::Time::unscaledTime() + loadLatency_;
}

void HouseAdNetwork::loadInterstitial(const std::string& id) {
  load(Kind::Interstitial, id);
}

void HouseAdNetwork::loadRewardedAd(const std::string& id) {
  load(Kind::Rewarded, id);
}

// Uses find() so that asking about an unknown unit does not create it.
bool HouseAdNetwork::isInterstitialReady(const std::string& id) const {
  auto it = units_.find({Kind::Interstitial, id});
  return it != units_.end() && it->second.ready;
}

bool HouseAdNetwork::isRewardedAdReady(const std::string& id) const {
  auto it = units_.find({Kind::Rewarded, id});
  return it != units_.end() && it->second.ready;
}

// Ends the pending load and queues its events. The lambdas hold copies of the id and the details,
// because the unit may be erased before they run. A failed load leaves ready as it was, so an ad
// loaded earlier can still be shown.
void HouseAdNetwork::answerLoad(Kind kind, const std::string& id, Unit& unit) {
  unit.loading = false;
  std::string unitId = id;
  switch (unit.outcome) {
    case LoadOutcome::Fill: {
      unit.ready = true;
      AdInfo i = info(kind, id, "");
      if (kind == Kind::Interstitial)
        fromWorker([this, unitId, i] { Interstitial.OnAdLoadedEvent(unitId, i); });
      if (kind == Kind::Rewarded)
        fromWorker([this, unitId, i] { Rewarded.OnAdLoadedEvent(unitId, i); });
      if (kind == Kind::Banner) {
        // Covers a showBanner() that came before the load was answered.
        placeBanner(id, unit);
        fromWorker([this, unitId, i] { Banner.OnAdLoadedEvent(unitId, i); });
        fromWorker([this, unitId, i] { Banner.OnAdRevenuePaidEvent(unitId, i); });
      }
      return;
    }
    case LoadOutcome::NoFill:
    case LoadOutcome::Error: {
      ErrorInfo e = unit.outcome == LoadOutcome::NoFill
                        ? ErrorInfo{kNoFill, "No fill"}
                        : ErrorInfo{kUnspecified, "House network load error"};
      if (kind == Kind::Interstitial)
        fromWorker([this, unitId, e] { Interstitial.OnAdLoadFailedEvent(unitId, e); });
      if (kind == Kind::Rewarded)
        fromWorker([this, unitId, e] { Rewarded.OnAdLoadFailedEvent(unitId, e); });
      if (kind == Kind::Banner)
        fromWorker([this, unitId, e] { Banner.OnAdLoadFailedEvent(unitId, e); });
      return;
    }
  }
}

// Checks readiness, then whether the screen is free, and only then spends the ad and takes a
// display entry. A show that is refused for either reason therefore changes nothing in the unit or
// the script.
void HouseAdNetwork::show(Kind kind, const std::string& id, const std::string& placement) {
  auto it = units_.find({kind, id});
  if (it == units_.end() || !it->second.ready) {
    // What phone SDKs do with a show of an ad that is not ready: nothing at all.
    log(std::string("show of ") + kindName(kind) + " " + id + " declined: no ad ready");
    return;
  }
  Unit& unit = it->second;
  AdInfo i = info(kind, id, placement);
  std::string unitId = id;
  auto failed = [&](ErrorInfo e) {
    if (kind == Kind::Interstitial)
      fromWorker([this, unitId, e, i] { Interstitial.OnAdDisplayFailedEvent(unitId, e, i); });
    else
      fromWorker([this, unitId, e, i] { Rewarded.OnAdDisplayFailedEvent(unitId, e, i); });
  };
  if (isCardShown()) {
    // The ad stays ready, so the same unit can be shown once the other card is gone.
    failed(ErrorInfo{kDisplayFailed, "Another ad is on screen"});
    return;
  }
  // From here the ad is spent, even if the scripted display fails or stays silent.
  unit.ready = false;
  switch (displayOutcome(displayScript(kind).take())) {
    case DisplayOutcome::Fail:
      failed(ErrorInfo{kDisplayFailed, "House network display failure"});
      return;
    case DisplayOutcome::Silent:
      log(std::string("show of ") + kindName(kind) + " " + id + " left unanswered");
      return;
    case DisplayOutcome::Ok:
      break;
  }
  // The index is shared with the banners, so cards and strips rotate through one list.
  HousePromotion promo = HouseAdCards::promotion(promotionIndex_++);
  card_ = kind == Kind::Interstitial ? HouseAdCards::interstitial(promo)
                                     : HouseAdCards::rewarded(promo);
  // Later events for this card are built from these fields, not from the unit.
  cardKind_ = kind;
  cardId_ = id;
  cardPlacement_ = placement;
  cardShownAt_ = engine::Time::unscaledTime();
  rewardGranted_ = false;
  closeRequested_ = false;
  card_.close->onClick.add(engine::Delegate<void()>::bindCallable(this, 1, [this] { tapClose(); }));
  card_.action->onClick.add(
      engine::Delegate<void()>::bindCallable(this, 2, [this] { tapAction(); }));
  // The card comes with its close button active, and endFrame() adjusts it only at the end of a
  // frame, so it is hidden here at once unless there is no delay.
  if (kind == Kind::Interstitial) card_.close->gameObject().setActive(interstitialCloseAfter_ <= 0);
  log(std::string("showing ") + kindName(kind) + " " + id);
  // House ads earn nothing, but the revenue report comes as a paying network's would.
  if (kind == Kind::Interstitial) {
    fromWorker([this, unitId, i] { Interstitial.OnAdDisplayedEvent(unitId, i); });
    fromWorker([this, unitId, i] { Interstitial.OnAdRevenuePaidEvent(unitId, i); });
  } else {
    fromWorker([this, unitId, i] { Rewarded.OnAdDisplayedEvent(unitId, i); });
    fromWorker([this, unitId, i] { Rewarded.OnAdRevenuePaidEvent(unitId, i); });
  }
}

void HouseAdNetwork::showInterstitial(const std::string& id, const std::string& placement) {
  show(Kind::Interstitial, id, placement);
}

void HouseAdNetwork::showRewardedAd(const std::string& id, const std::string& placement) {
  show(Kind::Rewarded, id, placement);
}

// With the default delay of 2 seconds, an interstitial shown for 1.9 seconds cannot be closed yet;
// at 2.0 it can.
bool HouseAdNetwork::canClose() const {
  if (!isCardShown()) return false;
  if (cardKind_ == Kind::Rewarded) return true;  // early, and then without the reward
  return engine::Time::unscaledTime() - cardShownAt_ >= interstitialCloseAfter_;
}

// With the default 5 seconds, a card shown for 3.2 gives 1.8; after the end it stays at 0.
float HouseAdNetwork::countdownLeft() const {
  if (!isCardShown() || cardKind_ != Kind::Rewarded) return 0;
  return std::max(
      0.0f, rewardedCountdown_ - static_cast<float>(engine::Time::unscaledTime() - cardShownAt_));
}

// Only leaves a request for endFrame(), so the card is not destroyed in the middle of its own
// button's click.
void HouseAdNetwork::tapClose() {
  if (canClose()) closeRequested_ = true;
}

// Reports the click and leaves the card up; neither the countdown nor the reward is affected.
void HouseAdNetwork::tapAction() {
  if (!isCardShown()) return;
  AdInfo i = info(cardKind_, cardId_, cardPlacement_);
  std::string unitId = cardId_;
  log("promotion tapped on " + unitId);
  if (cardKind_ == Kind::Interstitial)
    fromWorker([this, unitId, i] { Interstitial.OnAdClickedEvent(unitId, i); });
  else
    fromWorker([this, unitId, i] { Rewarded.OnAdClickedEvent(unitId, i); });
}

// The root is checked first because there may be no card; clearing the references makes a second
// call harmless.
void HouseAdNetwork::dropCard() {
  if (card_.root) engine::destroy(*card_.root);
  card_ = {};
}

void HouseAdNetwork::closeCard() {
  AdInfo i = info(cardKind_, cardId_, cardPlacement_);
  std::string unitId = cardId_;
  Kind kind = cardKind_;
  // The card goes before the hidden event is queued, so a handler of that event can show the next
  // ad.
  dropCard();
  log(std::string("closed ") + kindName(kind) + " " + unitId);
  if (kind == Kind::Interstitial)
    fromWorker([this, unitId, i] { Interstitial.OnAdHiddenEvent(unitId, i); });
  else
    fromWorker([this, unitId, i] { Rewarded.OnAdHiddenEvent(unitId, i); });
}

// Starts the load at once, but the strip appears only after showBanner().
void HouseAdNetwork::createBanner(const std::string& id, BannerPosition position) {
  Unit& unit = units_[{Kind::Banner, id}];
  unit.created = true;
  unit.top = position == BannerPosition::TopCenter;
  load(Kind::Banner, id);
}

void HouseAdNetwork::setBannerPlacement(const std::string& id, const std::string& placement) {
  // May come before createBanner(): the entry it makes is not marked created, so showBanner()
  // still declines.
  units_[{Kind::Banner, id}].placement = placement;
}

void HouseAdNetwork::showBanner(const std::string& id) {
  auto it = units_.find({Kind::Banner, id});
  if (it == units_.end() || !it->second.created) {
    log("show of banner " + id + " declined: no banner created");
    return;
  }
  it->second.visible = true;
  placeBanner(id, it->second);
}

// Called both when a banner is shown and when its load is answered; whichever comes second builds
// the strip. A strip that is already up is kept.
void HouseAdNetwork::placeBanner(const std::string&, Unit& unit) {
  if (!unit.visible || !unit.ready || unit.strip.root) return;
  unit.strip = HouseAdCards::banner(HouseAdCards::promotion(promotionIndex_++), unit.top);
}

void HouseAdNetwork::hideBanner(const std::string& id) {
  auto it = units_.find({Kind::Banner, id});
  if (it == units_.end()) return;
  // The loaded ad stays ready, so a later showBanner() builds a new strip without another load.
  it->second.visible = false;
  if (it->second.strip.root) engine::destroy(*it->second.strip.root);
  it->second.strip = {};
}

void HouseAdNetwork::destroyBanner(const std::string& id) {
  auto it = units_.find({Kind::Banner, id});
  if (it == units_.end()) return;
  if (it->second.strip.root) engine::destroy(*it->second.strip.root);
  // Forgets a pending load too, so that load is not answered.
  units_.erase(it);
}

bool HouseAdNetwork::isBannerVisible(const std::string& id) const {
  auto it = units_.find({Kind::Banner, id});
  return it != units_.end() && static_cast<bool>(it->second.strip.root);
}

engine::GameObject* HouseAdNetwork::bannerObject(const std::string& id) const {
  auto it = units_.find({Kind::Banner, id});
  return it == units_.end() ? nullptr : it->second.strip.root.get();
}

void HouseAdNetwork::endFrame() {
  const double now = engine::Time::unscaledTime();
  if (initPending_ && now >= initDueAt_) {
    initPending_ = false;
    initialized_ = true;
    SdkConfiguration conf{.ConsentDialogState = consentState_};
    log("initialised");
    fromWorker([this, conf] { OnSdkInitializedEvent(conf); });
  }
  // Events raised by answerLoad() are queued, so no handler can add or erase units while this loop
  // walks the map.
  for (auto& [key, unit] : units_)
    if (unit.loading && now >= unit.dueAt) answerLoad(key.first, key.second, unit);

  if (!isCardShown()) {
    // Drops a close request that has no card left to close.
    closeRequested_ = false;
    return;
  }
  const float shown = now - cardShownAt_;
  if (cardKind_ == Kind::Interstitial) {
    bool closable = shown >= interstitialCloseAfter_;
    if (card_.close) card_.close->gameObject().setActive(closable);
    // Rounding up keeps the number above zero while waiting: 0.3 seconds into a 2-second delay,
    // 1.7 is left and shows as 2.
    if (card_.countdown)
      card_.countdown->text =
          closable
              ? ""
              : "Close in " +
                    std::to_string(static_cast<int>(std::ceil(interstitialCloseAfter_ - shown)));
    if (viewer_ == Viewer::Watch && closable) closeRequested_ = true;
    if (viewer_ == Viewer::CloseEarly && closable) closeRequested_ = true;
  } else {
    float left = rewardedCountdown_ - shown;
    // The flag grants the reward once per card. The Watch viewer asks to close in the other
    // branch, so at the earliest one frame later, and the reward event is queued before the hidden
    // one.
    if (left <= 0 && !rewardGranted_) {
      rewardGranted_ = true;
      AdInfo i = info(cardKind_, cardId_, cardPlacement_);
      std::string unitId = cardId_;
      log("reward granted on " + unitId);
      fromWorker([this, unitId, i] {
        Rewarded.OnAdReceivedRewardEvent(unitId, Reward{"coins", 1}, i);
      });
    } else if (rewardGranted_ && viewer_ == Viewer::Watch) {
      closeRequested_ = true;
    }
    if (card_.countdown)
      card_.countdown->text =
          rewardGranted_ ? "Reward granted!"
                         : "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
    if (viewer_ == Viewer::CloseEarly && shown >= kCloseEarlyAfter && !rewardGranted_)
      closeRequested_ = true;
  }
  // Taps and the pretend viewer meet here, so a card is closed in one place and after its texts
  // are updated.
  if (closeRequested_) {
    closeRequested_ = false;
    closeCard();
  }
}

// Lets go of the card, the strips and the callbacks object without calling destroy() on them,
// unlike dropCard(). initializeSdk() can then start anew, while the scripts and request counts
// carry on from where they were.
void HouseAdNetwork::reset() {
  card_ = {};
  units_.clear();
  callbacks_.reset();
  initPending_ = false;
  initialized_ = false;
}

}  // namespace platform
