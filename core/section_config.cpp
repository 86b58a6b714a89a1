/*
 * Turns the text of the section list into Section values, one JSON object per line. splitLines
 * cuts the text into lines, and parseLine parses one of them and has readSection check and copy
 * its fields. A line that fails is logged with its number and the reason and gives an empty
 * result, so one bad line need not cost the others.
 */
#include "core/section_config.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/log_excerpt.hpp"
#include "engine/io/json_limits.hpp"
#include "engine/system/log.hpp"

namespace {

// Gives the number only if it fits: 2147483647 is accepted, while 2147483648, 1.5 and a quoted 3
// all come back empty.
std::optional<std::int32_t> asInt32(const nlohmann::json& value) {
  // Unsigned values must be tested first, because is_number_integer is true for them as well and
  // reading a huge one as int64 could wrap to a negative number that passes the range check.
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  return std::nullopt;
}

// Empty when the line is a section; otherwise what is wrong with it.
std::string readSection(const nlohmann::json& json, LevelManager::Section& section) {
  if (!json.is_object()) return "not a JSON object";
  auto unlock = json.find("unlockStarCount");
  if (unlock == json.end()) return "no \"unlockStarCount\"";
  auto unlockStars = asInt32(*unlock);
  if (!unlockStars) return "\"unlockStarCount\" is not a 32-bit integer";
  auto name = json.find("name");
  if (name == json.end() || !name->is_string()) return "no text \"name\"";
  auto scenes = json.find("sceneName");
  if (scenes == json.end() || !scenes->is_array()) return "no array \"sceneName\"";

  section.unlockStarCount = *unlockStars;
  section.name = name->get<std::string>();
  // Scenes are checked as they are added, so a fault here leaves the section partly filled;
  // parseLine returns it only when no fault is reported.
  for (const auto& entry : *scenes) {
    auto scene = asInt32(entry);
    if (!scene) return "\"sceneName\" holds a value that is not a 32-bit integer";
    section.sceneName.push_back(*scene);
  }
  return {};
}

}  // namespace

// The views point into text, which must outlive them. Empty lines are dropped, which also makes a
// CR LF pair count as one break: a, CR LF, LF, b gives just a and b, so positions in the result
// can differ from line numbers in the text.
std::vector<std::string_view> SectionConfig::splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::optional<LevelManager::Section> SectionConfig::parseLine(std::string_view line,
                                                              std::size_t lineNumber) {
  std::string error;
  // A failed parse becomes a discarded value, so readSection is skipped and the fault keeps its
  // initial wording.
  auto json =
      engine::parseJson(line, error).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  std::string fault = "not valid JSON";
  LevelManager::Section section;
  if (!json.is_discarded()) {
    fault = readSection(json, section);
    if (fault.empty()) return section;
  }
  engine::Log::error("LevelManager", "LevelConfig/sectionConfig line " +
                                         std::to_string(lineNumber) + " skipped (" + fault +
                                         "): " + logExcerpt(line));
  return std::nullopt;
}
