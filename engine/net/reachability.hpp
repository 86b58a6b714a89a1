#pragma once

#include <optional>

namespace engine {

enum class Reachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

// Whether the device has a way out to a network. It says nothing of whether a given server
// answers; that is what a request is for.
class NetworkReachability {
 public:
  // The desktop reports a local area network when any interface other than loopback is up
  // with an address.
  static Reachability current();
  static bool isReachable() { return current() != Reachability::NotReachable; }

  // Pins the answer (tests, scripted runs); nullopt goes back to asking the system.
  static void setOverride(std::optional<Reachability> value);
};

}  // namespace engine
