/*
 * Finds resource files under a list of roots and keeps the texts it has read. Lookups go through
 * locate, which checks the path and walks the roots in order; loadText caches the outcome, and
 * list names what the roots hold. The roots and texts share one State, while typed resources keep
 * a cache per kind and register a function that empties it. Whatever changes the roots must also
 * call clearCache, or values found under the old roots would still be returned.
 */
#include "engine/res/resources.hpp"

#include <algorithm>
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
  // A path that has no text is kept as nullopt, so a missing resource is reported once.
  std::map<std::string, std::optional<std::string>, std::less<>> texts;
};

State& state() {
  // Made on first use, so it is ready even for calls from static initialisers.
  static State s;
  return s;
}

// A resource path stays inside its root: relative, and no part climbs out.
bool safeRelative(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would end
  // inside the root.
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
  // Adding A and then B searches B, A and then the base.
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
  // The root outranks the extension: a .json in an overlay wins over a .txt of the same name in
  // the base root.
  for (auto& root : roots())
    for (auto& ext : extensions) {
      // The extension is appended, not replaced, so a name with a dot such as "v1.2" becomes
      // "v1.2.txt".
      std::filesystem::path candidate = root / (std::string(path) + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  auto& texts = state().texts;
  // A hit may hold nullopt, which answers a known failure without searching or logging again.
  if (auto it = texts.find(path); it != texts.end()) return it->second;
  std::optional<std::string> text;
  if (auto file = locate(path, {".txt", ".json", ".csv", ".bytes"})) {
    std::ifstream in(*file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    if (in.bad() || !in.is_open()) {
      Log::error("resources", file->string() + " cannot be read");
    } else {
      text = content.str();
    }
  } else if (safeRelative(path)) {
    // For a refused path locate has already logged a warning, so only a path that was really
    // searched for is reported here.
    Log::error("resources", "text resource \"" + std::string(path) + "\" not found");
  }
  return texts.emplace(std::string(path), std::move(text)).first->second;
}

std::vector<std::string> Resources::list(std::string_view folder,
                                         const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  if (!folder.empty() && !safeRelative(folder)) {
    Log::warning("resources", "refused resource folder \"" + std::string(folder) + "\"");
    return out;
  }
  for (auto& root : roots()) {
    std::filesystem::path dir = folder.empty() ? root : root / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    // The error code overloads keep an unreadable folder from throwing; the walk of this root ends
    // there and the next root follows.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string ext = it->path().extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      // Taken relative to the root, not the folder, so each result can be passed straight to load
      // or loadText.
      std::filesystem::path relative = it->path().lexically_relative(root);
      relative.replace_extension();
      out.push_back(relative.generic_string());
    }
  }
  std::sort(out.begin(), out.end());
  // unique drops only neighbouring duplicates, hence the sort first. A name repeats when several
  // roots or several extensions supply it.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Resources::clearCache() {
  state().texts.clear();
  // Drops only the caches' own references; a resource still held elsewhere stays alive, and a
  // later load makes a new one.
  detail::clearTypedCaches();
}

void Resources::reset() {
  // Registered kinds and their loaders stay, so typed loads keep working after a reset.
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
