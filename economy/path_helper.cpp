/*
 * Derives the cache paths from the persistent data directory once and hands out references to the
 * stored copies. The accessors go through paths(), which fills the cache on demand; the references
 * stay valid until resetForTests() empties it.
 */
#include "economy/path_helper.hpp"

#include <optional>

#include "engine/system/application.hpp"

namespace {

struct Paths {
  std::filesystem::path root;
  std::filesystem::path data;
  std::filesystem::path remote;
  std::filesystem::path saleRemote;
};

// A local static is built on the first call, so the cache does not depend on the initialisation
// order of other globals.
std::optional<Paths>& cached() {
  static std::optional<Paths> paths;
  return paths;
}

const Paths& paths() {
  auto& p = cached();
  if (!p) {
    Paths made;
    made.root = engine::Application::persistentDataPath();
    made.data = made.root / "data";
    made.remote = made.data / "remote.data";
    made.saleRemote = made.data / "sale_remote.data";
    p = std::move(made);
  }
  return *p;
}

}  // namespace

const std::filesystem::path& PathHelper::CACHE_ROOT_DIRECTORY() {
  return paths().root;
}

const std::filesystem::path& PathHelper::CACHE_DATA_DIRECTORY() {
  return paths().data;
}

const std::filesystem::path& PathHelper::CACHE_REMOTE_CONFIG_FILE() {
  return paths().remote;
}

const std::filesystem::path& PathHelper::CACHE_SALE_REMOTE_CONFIG_FILE() {
  return paths().saleRemote;
}

void PathHelper::resetForTests() {
  cached().reset();
}
