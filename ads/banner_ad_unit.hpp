/*
 * Extends the common ad unit with a screen edge, an optional show during initialisation, and
 * hiding.
 */
#pragma once

#include "ads/ad_unit.hpp"

class BannerAdUnit : public AdUnit {
 public:
  enum class Position { Top = 0, Bottom = 1 };
  using AdUnit::AdUnit;
  using AdUnit::Show;

  Position adPosition = Position::Bottom;
  bool isShowOnLoad = false;

  void Initialize(bool GDPRConsent, AdNetworksManager* caller) override;
  virtual void Hide();
};
