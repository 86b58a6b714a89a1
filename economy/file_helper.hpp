#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Reads the cached configuration files.
class FileHelper {
 public:
  FileHelper() = delete;

  // The whole file as text (a leading UTF-8 byte order mark dropped), or nullopt when there is
  // no such file. A file that is there but cannot be read is logged and answers nullopt too.
  static std::optional<std::string> readAllText(const std::filesystem::path& path);
};
