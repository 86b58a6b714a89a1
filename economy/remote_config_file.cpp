/*
 * Overlays a JSON text on a RemoteConfig whose present values act as defaults. A static table
 * pairs each key with a rule, a closure that checks the JSON value and writes one member only
 * after the checks pass. applyRemoteConfigText first rejects text that isn't a JSON object, then
 * runs the table over the object, and finally goes through the object's own keys to find those the
 * table lacks. Rules report failure by returning a reason instead of throwing, so one bad key does
 * not stop the others, and the reasons are joined into the returned sentence.
 */
#include "economy/remote_config_file.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "economy/json_number.hpp"
#include "economy/remote_config.hpp"
#include "engine/io/json_limits.hpp"

namespace {

using nlohmann::json;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Each rule reads one key into the record and answers why it could not, or "" when it did.
using Rule = std::function<std::string(const json&, RemoteConfig&)>;

// Both bounds are inclusive. The value arrives as 64 bits so that a number too large for the int32
// member is still seen whole and refused here, not wrapped by a later cast.
std::string checkRange(std::int64_t v, std::int64_t lowest, std::int64_t highest) {
  if (v < lowest) return std::to_string(v) + " is below " + std::to_string(lowest);
  if (v > highest) return std::to_string(v) + " is above " + std::to_string(highest);
  return "";
}

// Builds a rule for one int32 member. The lambda captures the member pointer and the bounds by
// value because it lives on in the static table long after this call returns. Both bounds must lie
// within int32, since the narrowing cast relies on them.
Rule intField(std::int32_t RemoteConfig::*member, std::int64_t lowest,
              std::int64_t highest = kIntMax) {
  return [=](const json& j, RemoteConfig& config) -> std::string {
    auto v = wholeNumber(j);
    if (!v) return "not a whole number";
    if (auto why = checkRange(*v, lowest, highest); !why.empty()) return why;
    config.*member = static_cast<std::int32_t>(*v);
    return "";
  };
}

// Seconds: never negative.
Rule secondsField(float RemoteConfig::*member) {
  return [=](const json& j, RemoteConfig& config) -> std::string {
    auto v = floatNumber(j);
    if (!v) return "not a number";
    if (*v < 0.0f) return "negative";
    config.*member = *v;
    return "";
  };
}

Rule textField(std::string RemoteConfig::*member) {
  return [=](const json& j, RemoteConfig& config) -> std::string {
    if (!j.is_string()) return "not a text";
    config.*member = j.get<std::string>();
    return "";
  };
}

// Entries are collected in a local list and moved into the record only after the last one passes,
// so a list is taken whole or not at all. With a lowest value of 0, [3, -1] answers "entry 1 -1 is
// below 0" and leaves the member as it was. Entry numbers count from 0.
Rule intListField(std::vector<std::int32_t> RemoteConfig::*member, bool needsEntries,
                  std::int64_t lowest) {
  return [=](const json& j, RemoteConfig& config) -> std::string {
    if (!j.is_array()) return "not a list";
    if (needsEntries && j.empty()) return "an empty list";
    std::vector<std::int32_t> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto v = wholeNumber(j[i]);
      std::string where = "entry " + std::to_string(i) + " ";
      if (!v) return where + "is not a whole number";
      if (auto why = checkRange(*v, lowest, kIntMax); !why.empty()) return where + why;
      values.push_back(static_cast<std::int32_t>(*v));
    }
    config.*member = std::move(values);
    return "";
  };
}

struct Field {
  const char* name;
  Rule rule;
};

// In declaration order, so messages list keys as the record does.
const std::vector<Field>& fields() {
  using R = RemoteConfig;
  // Built on the first call and shared afterwards. The names must match the JSON keys exactly,
  // including case. A record member without a row here cannot be set from the text, and its key is
  // reported as unknown.
  static const std::vector<Field> table = {
      {"interstitial_pause_interval", secondsField(&R::interstitial_pause_interval)},
      {"interstitial_level_interval", intField(&R::interstitial_level_interval, 0)},
      {"interstitial_level_show", intField(&R::interstitial_level_show, 0)},
      {"banner_level_show", intField(&R::banner_level_show, 0)},
      {"interstitial_time_interval", secondsField(&R::interstitial_time_interval)},
      {"hint_free_level", intField(&R::hint_free_level, 0)},
      {"hint_hand_level_max", intField(&R::hint_hand_level_max, 0)},
      {"promote_man_id", textField(&R::promote_man_id)},
      // Level indices, not counts: any value is harmless, a negative one simply never comes.
      {"promote_man_level", intListField(&R::promote_man_level, false, INT32_MIN)},
      {"fiveStarRateLevel", intField(&R::fiveStarRateLevel, 0)},
      {"collectStarShowCount", intField(&R::collectStarShowCount, 0)},
      // A switch: 0 and "not 0" are what readers tell apart.
      {"freePrize_status", intField(&R::freePrize_status, INT32_MIN)},
      {"timeGold_total", intField(&R::timeGold_total, 1)},
      // The chest divides the day by it, and that period again into 10-second cycles.
      {"timeGold_count", intField(&R::timeGold_count, 1, RemoteConfig::kMaxTimeGoldCount)},
      {"interstitial_level_interval_new",
       intListField(&R::interstitial_level_interval_new, true, 0)},
  };
  return table;
}

std::string joinList(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

}  // namespace

std::string applyRemoteConfigText(RemoteConfig& config, std::string_view text) {
  // Blank text gets its own message; otherwise it would be reported as broken JSON.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return "the file is empty, the built-in values apply";
  }
  std::string error;
  // A failed parse becomes a discarded value, so the next test covers it without a second path.
  json root = engine::parseJson(text, error).value_or(json(json::value_t::discarded));
  if (root.is_discarded()) return "the file is not JSON, the built-in values apply";
  if (!root.is_object()) return "the file holds no JSON object, the built-in values apply";

  std::vector<std::string> unused;
  for (const auto& field : fields()) {
    auto it = root.find(field.name);
    // An absent key is no problem: the member keeps its value and nothing is reported.
    if (it == root.end()) continue;
    if (auto why = field.rule(*it, config); !why.empty()) {
      unused.push_back(std::string(field.name) + " (" + why + ")");
    }
  }
  // Compares every key with the whole table, which is cheap at this size. Such keys are only
  // reported and do not affect the values already applied.
  std::vector<std::string> unknown;
  for (const auto& item : root.items()) {
    bool known = false;
    for (const auto& field : fields())
      known = known || item.key() == field.name;
    if (!known) unknown.push_back("\"" + item.key() + "\"");
  }

  // Either part may be missing, and with neither the answer is empty, which callers read as full
  // success. For {"hint_free_level": -1, "foo": 2} it is: kept the built-in value of
  // hint_free_level (-1 is below 0); ignored unknown keys "foo".
  std::vector<std::string> parts;
  if (!unused.empty()) parts.push_back("kept the built-in value of " + joinList(unused, ", "));
  if (!unknown.empty()) parts.push_back("ignored unknown keys " + joinList(unknown, ", "));
  return joinList(parts, "; ");
}
