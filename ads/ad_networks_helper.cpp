/*
 * Runs the ads layer's deferred work as coroutines on the ads manager and answers small questions
 * about network, delays and clock. The plain methods take a callback, move it into a matching
 * routine and start that routine on the manager; with no manager the callback is dropped uncalled.
 */
#include "ads/ad_networks_helper.hpp"

#include <chrono>

#include "ads/ad_networks_manager.hpp"
#include "engine/net/reachability.hpp"
#include "engine/system/clock.hpp"
#include "engine/time/time.hpp"
#include "platform/ads/house_ad_network.hpp"

bool AdNetworksHelper::isInternetConnectionAvailable() const {
  return engine::NetworkReachability::isReachable();
}

void AdNetworksHelper::WaitInternetConnection(Action a) {
  if (auto* manager = AdNetworksManager::instance())
    manager->startCoroutine(_WaitInternetConnection(std::move(a)));
}

engine::Routine AdNetworksHelper::_WaitInternetConnection(Action a) {
  for (;;) {
    if (isInternetConnectionAvailable()) {
      if (a) a();
      co_return;
    }
    // Real time: under a dialog game time stands still and the wait would never end.
    co_await engine::realSeconds(5.0f);
  }
}

void AdNetworksHelper::ActionDelayed(Action a, float delay) {
  if (auto* manager = AdNetworksManager::instance())
    manager->startCoroutine(ActionDelayedCo(std::move(a), delay));
}

engine::Routine AdNetworksHelper::ActionDelayedCo(Action a, float delay) {
  co_await engine::realSeconds(delay);
  if (a) a();
}

// At engine time 12.4 with _initTime 12.0 about 0.4 s have passed, so the delay is 1 s; at 15.0 it
// is 3 s and the delay is 0.01 s.
float AdNetworksHelper::MaxDependsDelay() const {
  auto* manager = AdNetworksManager::instance();
  float sinceReady = manager ? engine::Time::time() - manager->_initTime : 0;
  return sinceReady < 1.0f ? 1.0f : 0.01f;
}

void AdNetworksHelper::ActionDelayedMaxDepends(Action a) {
  ActionDelayed(std::move(a), MaxDependsDelay());
}

// Midnight UTC on 2 January 2017 gives 86400; a clock set before the epoch gives a negative
// number.
std::int32_t AdNetworksHelper::CurrentTime() {
  using namespace std::chrono;
  constexpr auto epoch2017 = sys_days{year{2017} / January / 1};
  auto now = engine::WallClock::now();  // a system clock: UTC
  return static_cast<std::int32_t>(duration_cast<seconds>(now - epoch2017).count());
}

void AdNetworksHelper::FindAndProtectMaxSdkCallbacks(AdNetworksManager& caller) {
  engine::GameObject* receiver =
      engine::GameObject::find(platform::HouseAdNetwork::kCallbacksObjectName);
  if (receiver) receiver->setParent(&caller.gameObject());
}
