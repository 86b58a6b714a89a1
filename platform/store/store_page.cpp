/*
 * Builds the store link from two settings, falling back to the running application's identifier
 * when the configured package is empty or malformed, and returning an empty string when neither is
 * usable.
 */
#include "platform/store/store_page.hpp"

#include <cctype>

#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

// A package name is letters, digits, '_' and '.': anything else would change the address.
bool isPackageName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

std::string storePageAddress() {
  std::string host = Settings::getString("store.host", "https://play.google.com");
  // Trailing slashes go because the path appended below begins with one.
  while (!host.empty() && host.back() == '/')
    host.pop_back();
  std::string package = Settings::getString("store.package");
  if (!isPackageName(package)) package = engine::Application::identifier();
  if (!isPackageName(package)) {
    engine::Log::warning("store", "the game's identifier is not a package name; no store page");
    return "";
  }
  return host + "/store/apps/details?id=" + package;
}

}  // namespace platform
