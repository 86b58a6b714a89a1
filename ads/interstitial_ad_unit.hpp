#pragma once

#include "ads/ad_unit_delayed.hpp"

class InterstitialAdUnit : public AdUnitDelayed {
 public:
  using AdUnitDelayed::AdUnitDelayed;
  using AdUnitDelayed::Show;

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Show() override;
  void Show(Action onClosed);
  virtual void Show(Action onClosed, bool isForced);
  // The close is handled at the next frame, through the manager's main-thread dispatcher.
  void _OnClosed() override;

 protected:
  Action _onClosedCurrent = {};

 private:
  engine::Routine closeNextFrame();
};
