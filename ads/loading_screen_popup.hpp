#pragma once

#include <functional>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/text.hpp"

class AdUnit;

// The spinner shown before an interstitial or rewarded video: a panel that stays up for a
// while (in the ad-break form with a countdown), then a wait for the ad to be loaded. It
// counts real time: ads are asked for under dialogs, where game time stands still.
class LoadingScreenPopup : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::GameObject> _panel = {};
  float _timeToShowBefore = 0;
  float _timeAdsBreakCounting = 2.5f;
  int _adsBreakCountingTicks = 3;
  float _timeToShow = 4.0f;
  engine::Ref<engine::Text> _textCountdown = {};
  bool isAdsBreak = false;
  // Seconds of real time in the current phase.
  float timer = 0;

  static LoadingScreenPopup* instance();

  void awake() override;
  void onDestroy() override;

  void Show(AdUnit* unit, Action onShow, Action onFail);
  void Hide();
  void OnAdClosed();
  void _Hide();

  bool State() const;
  void State(bool value);
  float timeToShowBefore() const { return _timeToShowBefore; }
  bool isShowing() const { return _isShowing; }

 private:
  static inline engine::Ref<LoadingScreenPopup> _instance = {};
  engine::Routine waiting(float panelTime);
  void log(const std::string& line) const;

  AdUnit* _adUnit = nullptr;
  Action _actionOnShow = {};
  Action _onFail = {};
  bool _isShowing = false;
  // Tells one wait from the next: a Hide() followed by a new Show() in the same frame must
  // end the old routine, not hand it the new request.
  unsigned _wait = 0;
};
