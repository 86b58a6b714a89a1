#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// An append-only file of JSON records, one a line. Each record is written with one write() and
// synced before append() returns, so a killed process leaves at most a torn last line, which
// the reader skips and the next append starts after. At the size limit the file moves to
// "<name>.1" (replacing the older one) and a new file begins.
class JsonLinesLog {
 public:
  JsonLinesLog(std::filesystem::path path, std::uintmax_t maxBytes);

  // Any thread. Answers false (and logs once) when the disk refused the record.
  bool append(const nlohmann::json& record);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path rotatedPath() const;

  // The whole records of a file, oldest first; a torn or unreadable line is skipped.
  static std::vector<nlohmann::json> read(const std::filesystem::path& path);

 private:
  std::filesystem::path path_;
  std::uintmax_t maxBytes_ = 0;
  std::mutex lock_;
  bool warned_ = false;
};

}  // namespace platform
