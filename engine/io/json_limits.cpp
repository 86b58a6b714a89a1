#include "engine/io/json_limits.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error, int maxDepth) {
  using nlohmann::json;
  // The callback sees the depth of every value as it opens, before anything below it is kept.
  json::parser_callback_t bound = [maxDepth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  // The parser takes a NUL for the end of the text and would accept whatever follows it.
  if (text.find('\0') != std::string_view::npos) {
    error = "not valid JSON: holds a NUL byte";
    return std::nullopt;
  }
  try {
    return json::parse(text.begin(), text.end(), bound);
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error,
                                           int maxDepth) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a regular file";
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxJsonFileBytes) {
    error = ec ? "size unknown" : "larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseJson(text.str(), error, maxDepth);
}

}  // namespace engine
