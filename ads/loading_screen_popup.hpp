#pragma once

#include <functional>

class AdUnit;

// The spinner shown before an interstitial or rewarded video. Stand-in until the ads manager's
// visual pieces exist: no scene carries one, so the units take their plain show path.
class LoadingScreenPopup {
 public:
  static LoadingScreenPopup* instance() { return nullptr; }
  void Show(AdUnit* unit, std::function<void()> onShow, std::function<void()> onFail);
  void Hide() {}
  bool isAdsBreak = false;
};
