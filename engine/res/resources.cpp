#include "engine/res/resources.hpp"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/system/log.hpp"

#ifndef SPLASH_ASSETS_DIR
#define SPLASH_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

struct State {
  std::filesystem::path base = std::filesystem::path(SPLASH_ASSETS_DIR) / "Resources";
  std::vector<std::filesystem::path> overlays;  // search order: last added first
  std::map<std::string, std::string, std::less<>> texts;
};

State& state() {
  static State s;
  return s;
}

// A resource path stays inside its root: relative, and no part climbs out.
bool safeRelative(std::string_view path) {
  if (path.empty()) return false;
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

void Resources::setBaseRoot(std::filesystem::path root) {
  state().base = std::move(root);
  clearCache();
}

void Resources::addOverlayRoot(std::filesystem::path root) {
  if (!std::filesystem::is_directory(root))
    Log::warning("resources", "overlay root " + root.string() + " is not a directory");
  state().overlays.insert(state().overlays.begin(), std::move(root));
  clearCache();
}

std::vector<std::filesystem::path> Resources::roots() {
  auto out = state().overlays;
  out.push_back(state().base);
  return out;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
  if (!safeRelative(path)) {
    Log::warning("resources", "refused resource path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  for (auto& root : roots())
    for (auto& ext : extensions) {
      std::filesystem::path candidate = root / (std::string(path) + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  auto& texts = state().texts;
  if (auto it = texts.find(path); it != texts.end()) return it->second;
  auto file = locate(path, {".txt", ".json", ".csv", ".bytes"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::error("resources", file->string() + " cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return texts.emplace(std::string(path), text.str()).first->second;
}

void Resources::clearCache() {
  state().texts.clear();
  detail::clearTypedCaches();
}

void Resources::reset() {
  state().overlays.clear();
  state().base = std::filesystem::path(SPLASH_ASSETS_DIR) / "Resources";
  clearCache();
}

namespace detail {

std::vector<std::function<void()>>& typedCacheClearers() {
  static std::vector<std::function<void()>> clearers;
  return clearers;
}

void clearTypedCaches() {
  for (auto& clear : typedCacheClearers())
    clear();
}

}  // namespace detail

}  // namespace engine
