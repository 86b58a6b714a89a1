#pragma once

#include <string>

namespace platform {

// The address of the game's page in the Android app store: the settings `store.host` (the
// store's web address) and `store.package` (empty: the running game's identifier), as
// host + "/store/apps/details?id=" + package. Every link to the store page uses this one.
// Empty (logged) when no package name can be had: nothing else may go into the address.
std::string storePageAddress();

}  // namespace platform
