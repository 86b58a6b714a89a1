/*
 * Reads a whole file into a string, answering nullopt instead of throwing for a path that cannot
 * be used. An empty file is a success and gives an empty string, so callers can tell it from a
 * missing one.
 */
#include "economy/file_helper.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/system/log.hpp"

namespace {
constexpr std::string_view kLog = "FileHelper";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::optional<std::string> FileHelper::readAllText(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload reports failure without a filesystem exception. It follows symbolic
  // links, so a link to a regular file is accepted.
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return std::nullopt;
  if (!std::filesystem::is_regular_file(status)) {
    engine::Log::warning(kLog, "FileHelper: " + path.string() + " is not a file, not read");
    return std::nullopt;
  }
  // Binary mode keeps line endings as they are stored.
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in.is_open())
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    engine::Log::warning(kLog, "FileHelper: " + path.string() + " could not be read");
    return std::nullopt;
  }
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}
