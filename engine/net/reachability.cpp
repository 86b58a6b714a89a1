/*
 * Answers whether the machine has a network to go out on, from a pinned value if there is one,
 * else by asking the system's interface list anew on each call.
 */
#include "engine/net/reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {

namespace {

// -1 when not pinned, else the pinned value.
std::atomic<int> pinned{-1};

bool hasOutsideInterface() {
  ifaddrs* list = nullptr;
  // A failed query counts as no network.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
    // Entries without an address may occur, and reading their family would dereference null.
    if (i->ifa_addr == nullptr) continue;
    int family = i->ifa_addr->sa_family;
    bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    bool loopback = i->ifa_flags & IFF_LOOPBACK;
    // Link-level entries do not count: only an IPv4 or IPv6 address does.
    found = up && !loopback && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

Reachability NetworkReachability::current() {
  int value = pinned.load();
  if (value >= 0) return static_cast<Reachability>(value);
  return hasOutsideInterface() ? Reachability::ReachableViaLocalAreaNetwork
                               : Reachability::NotReachable;
}

void NetworkReachability::setOverride(std::optional<Reachability> value) {
  pinned = value ? static_cast<int>(*value) : -1;
}

}  // namespace engine
