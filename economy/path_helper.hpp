#pragma once

#include <filesystem>

// Where the game keeps the configuration files it may find cached on the device. The paths are
// worked out once, on first use, from the persistent data directory in force at that moment.
class PathHelper {
 public:
  PathHelper() = delete;

  static const std::filesystem::path& CACHE_ROOT_DIRECTORY();
  static const std::filesystem::path& CACHE_DATA_DIRECTORY();           // root / "data"
  static const std::filesystem::path& CACHE_REMOTE_CONFIG_FILE();       // data / "remote.data"
  static const std::filesystem::path& CACHE_SALE_REMOTE_CONFIG_FILE();  // data / "sale_remote.data"

  // Test hook, not for the game: the next use works the paths out again.
  static void resetForTests();
};
