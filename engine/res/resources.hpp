#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/log.hpp"

namespace engine {

namespace detail {
std::vector<std::function<void()>>& typedCacheClearers();
void clearTypedCaches();
}  // namespace detail

// Read-only game resources named by path without extension ("LevelConfig/sectionConfig",
// "Sprites/coin"). Overlay roots (--resources DIR) are searched before the built-in
// assets/Resources, the overlay added last first. Loaded values are cached by kind and path.
class Resources {
 public:
  static void setBaseRoot(std::filesystem::path root);  // default: the built-in assets
  static void addOverlayRoot(std::filesystem::path root);
  static std::vector<std::filesystem::path> roots();  // in search order

  // The file a resource path names, trying the extensions in order (each with its dot).
  // Paths that climb out of a root ("..", absolute) are refused.
  static std::optional<std::filesystem::path> locate(std::string_view path,
                                                     const std::vector<std::string>& extensions);

  // A text resource (.txt, .json, .csv, .bytes), cached; nullopt when there is none, which is
  // logged once per path.
  static std::optional<std::string> loadText(std::string_view path);

  // Typed resources: a kind (sprite, audio clip...) registers how its files are found and
  // decoded; load() caches per kind and path and answers null when none can be read.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;
  template <class T>
  static void registerKind(std::vector<std::string> extensions, Loader<T> loader);
  template <class T>
  static std::shared_ptr<T> load(std::string_view path);
  // Loads every resource of the kind under a folder of any root ("Sprites/Background"; "" for
  // all), so a loading screen can pay the decoding before the scenes that use them; answers
  // how many are cached now. Later load() calls for them are lookups.
  template <class T>
  static std::size_t preload(std::string_view folder);
  // The resource paths (no extension, "/"-separated) under a folder of any root whose files
  // have one of the extensions, each once, sorted.
  static std::vector<std::string> list(std::string_view folder,
                                       const std::vector<std::string>& extensions);

  static void clearCache();
  // Built-in root only, empty cache (tests).
  static void reset();
};

namespace detail {
template <class T>
struct TypedKind {
  std::vector<std::string> extensions;
  Resources::Loader<T> loader;
  std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
  bool registered = false;
};
template <class T>
TypedKind<T>& typedKind() {
  static TypedKind<T> kind;
  return kind;
}
}  // namespace detail

template <class T>
void Resources::registerKind(std::vector<std::string> extensions, Loader<T> loader) {
  auto& kind = detail::typedKind<T>();
  kind.extensions = std::move(extensions);
  kind.loader = std::move(loader);
  kind.cache.clear();
  if (!kind.registered) {
    kind.registered = true;
    detail::typedCacheClearers().push_back([] { detail::typedKind<T>().cache.clear(); });
  }
}

// A path that could not be loaded is remembered as null, so the failure is logged once.
template <class T>
std::shared_ptr<T> Resources::load(std::string_view path) {
  auto& kind = detail::typedKind<T>();
  if (auto it = kind.cache.find(path); it != kind.cache.end()) return it->second;
  std::shared_ptr<T> value;
  if (!kind.loader) {
    Log::error("resources", "no loader for the kind of \"" + std::string(path) + "\"");
  } else if (auto file = locate(path, kind.extensions)) {
    value = kind.loader(*file);
    if (!value) Log::error("resources", file->string() + " could not be decoded");
  } else {
    Log::error("resources", "resource \"" + std::string(path) + "\" not found");
  }
  kind.cache.emplace(std::string(path), value);
  return value;
}

template <class T>
std::size_t Resources::preload(std::string_view folder) {
  std::size_t loaded = 0;
  for (const std::string& path : list(folder, detail::typedKind<T>().extensions))
    if (load<T>(path)) ++loaded;
  return loaded;
}

}  // namespace engine
