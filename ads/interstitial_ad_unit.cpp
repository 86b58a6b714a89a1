/*
 * Adds a close callback to the paced unit and loads the next ad after a close. Show stores the
 * callback, and _OnClosed queues closeNextFrame on the manager's dispatcher, which adds the
 * cool-down, runs the callback and then calls Load.
 */
#include "ads/interstitial_ad_unit.hpp"

#include "ads/ad_networks_manager.hpp"
#include "ads/vantro_main_thread_dispatcher.hpp"

void InterstitialAdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitType = AdUnitType::interstitial;
  AdUnitDelayed::Initialize(consent, manager);
}

void InterstitialAdUnit::Show() {
  // Drops a callback left from an earlier show that never reached its close.
  _onClosedCurrent = {};
  Show(false);
}

void InterstitialAdUnit::Show(Action onClosed) {
  _onClosedCurrent = std::move(onClosed);
  Show(false);
}

void InterstitialAdUnit::Show(Action onClosed, bool isForced) {
  _onClosedCurrent = std::move(onClosed);
  Show(isForced);
}

void InterstitialAdUnit::_OnClosed() {
  AdNetworksManager* manager = caller();
  if (!manager) {
    Log("No manager - close handled at once");
    AdUnitDelayed::_OnClosed();
    return;
  }
  manager->mainThreadDispatcher().Enqueue(closeNextFrame());
}

engine::Routine InterstitialAdUnit::closeNextFrame() {
  std::weak_ptr<bool> alive = aliveToken();
  if (alive.expired()) co_return;
  AdUnitDelayed::_OnClosed();
  if (_onClosedCurrent) {
    // Moved out before the call, so a callback that starts another show can store a new one
    // without losing it.
    Action closed = std::move(_onClosedCurrent);
    _onClosedCurrent = {};
    closed();
    // The callback may have destroyed this unit, so Load must not run on it.
    if (alive.expired()) co_return;
  }
  Load();
  co_await engine::nextFrame();
}
