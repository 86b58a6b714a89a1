#pragma once

#include "ads/ad_unit.hpp"
#include "ads/intervals_settings.hpp"

// A unit whose shows are paced and may wait behind the spinner.
class AdUnitDelayed : public AdUnit {
 public:
  using AdUnit::AdUnit;
  using AdUnit::Show;

  IntervalsSettings intervals = {};
  bool _isShowAdsBreakPopup = false;

  bool isShowAdBreakPopup() const { return _isShowAdsBreakPopup; }
  bool IsShowAllowed() const;
  bool IsReady() const;
  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  void Show(bool isForced) override;
  void _OnClosed() override;
};
