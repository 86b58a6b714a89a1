#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/routine.hpp"

class AdNetworksManager;

// The ads manager's small utilities: reachability, waiting for the network, real-time delays.
class AdNetworksHelper {
 public:
  using Action = std::function<void()>;

  bool isInternetConnectionAvailable() const;

  void WaitInternetConnection(Action a);
  engine::Routine _WaitInternetConnection(Action a);

  void ActionDelayed(Action a, float delay);
  engine::Routine ActionDelayedCo(Action a, float delay);
  // 1 s right after the SDK became ready (it is still settling), else 0.01 s; real time.
  void ActionDelayedMaxDepends(Action a);
  float MaxDependsDelay() const;

  // Whole seconds since 2017-01-01 00:00:00 UTC.
  static std::int32_t CurrentTime();

  // The ad SDK's call-back receiver object is made a child of the manager so it lives as long.
  static void FindAndProtectMaxSdkCallbacks(AdNetworksManager& caller);
};
