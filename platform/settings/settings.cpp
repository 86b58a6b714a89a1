/*
 * Keeps one process-wide map from dotted key to JSON value and answers typed reads from it.
 * Settings::load() fills the map layer by layer; a later write replaces the value already under
 * its key, so the order of the merges is the order of precedence. Reads and set() go through
 * loaded(), which brings in the resource defaults on first use if load() has not run. The typed
 * getters return the caller's fallback for an absent key and, with a warning, for a value of the
 * wrong kind.
 */
#include "platform/settings/settings.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/io/json_limits.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kLog = "Settings";
constexpr const char* kDefaultsResource = "Settings/settings";
constexpr const char* kDataFile = "settings.json";

struct Store {
  bool loaded = false;
  // The transparent comparator lets find() search by string_view without building a std::string.
  std::map<std::string, nlohmann::json, std::less<>> values;
};

Store& store() {
  static Store s;
  return s;
}

// Nested objects become dotted keys, so a file may group its settings.
void flatten(const nlohmann::json& j, const std::string& prefix,
             std::map<std::string, nlohmann::json, std::less<>>& out) {
  for (auto& [k, v] : j.items()) {
    std::string key = prefix.empty() ? k : prefix + "." + k;
    // {"ads": {"house": {"latency": 2}}} becomes "ads.house.latency" = 2. Arrays are stored whole,
    // and an empty object adds no key.
    if (v.is_object())
      flatten(v, key, out);
    else
      out[key] = v;
  }
}

bool mergeText(const std::string& text, const std::string& source) {
  std::string error;
  auto j =
      engine::parseJson(text, error).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::warning(kLog, "Settings: " + source + " is not a JSON object; ignored");
    return false;
  }
  flatten(j, "", store().values);
  return true;
}

void loadDefaults() {
  Store& s = store();
  // Set before the read, so a missing or malformed resource leaves an empty store instead of being
  // tried again at each lookup.
  s.loaded = true;
  if (auto text = engine::Resources::loadText(kDefaultsResource))
    mergeText(*text, kDefaultsResource);
}

Store& loaded() {
  if (!store().loaded) loadDefaults();
  return store();
}

// The pointer leads into the map: inserting other keys leaves it valid, load() and reset() do not.
const nlohmann::json* find(std::string_view key) {
  auto& v = loaded().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &it->second;
}

void wrongKind(std::string_view key, const char* wanted) {
  engine::Log::warning(
      kLog, "Settings: \"" + std::string(key) + "\" is not " + wanted + "; the default is used");
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

void Settings::load(const std::filesystem::path& dataDir, const std::vector<Override>& overrides) {
  store().values.clear();
  loadDefaults();
  if (!dataDir.empty()) {
    auto file = dataDir / kDataFile;
    std::ifstream in(file);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      mergeText(text.str(), file.string());
    }
  }
  for (auto& [key, value] : overrides) {
    // A value that reads as JSON keeps its kind (numbers, true/false); anything else is text.
    std::string error;
    auto j = engine::parseJson(value, error)
                 .value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    // "3" is stored as a number and "true" as a boolean, while "abc" does not parse and "[1,2]" is
    // an array, so both stay text.
    if (j.is_discarded() || j.is_object() || j.is_array()) j = value;
    store().values[key] = j;
    engine::Log::info(kLog, "Settings: " + key + " = " + printable(key) + " (command line)");
  }
}

std::optional<Settings::Override> Settings::parseOverride(std::string_view text) {
  // The first "=" splits the text: "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
  // value.
  auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return Override{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

bool Settings::has(std::string_view key) {
  return find(key) != nullptr;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
  auto* v = find(key);
  if (!v) return std::string(fallback);
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return v->dump();
  wrongKind(key, "a text");
  return std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) {
  auto* v = find(key);
  if (!v) return fallback;
  // A fraction is cut toward zero: 2.9 reads as 2.
  if (v->is_number()) return v->get<int>();
  wrongKind(key, "a number");
  return fallback;
}

float Settings::getFloat(std::string_view key, float fallback) {
  auto* v = find(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<float>();
  wrongKind(key, "a number");
  return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) {
  auto* v = find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  // 0 is false and any other integer true; 1.0 is stored as a float, so it counts as the wrong
  // kind.
  if (v->is_number_integer()) return v->get<int>() != 0;
  wrongKind(key, "true or false");
  return fallback;
}

nlohmann::json Settings::get(std::string_view key) {
  auto* v = find(key);
  return v ? *v : nlohmann::json();
}

void Settings::set(std::string_view key, nlohmann::json value) {
  loaded().values[std::string(key)] = std::move(value);
}

bool Settings::isSecret(std::string_view key) {
  std::string k = lower(key);
  auto dot = k.rfind('.');
  // Just the part after the last dot counts: "ads.apiKey" gives "apikey", which ends in "key", but
  // "key.name" gives "name" and is shown. The view points into k, so k must outlive it.
  std::string_view last =
      dot == std::string::npos ? std::string_view(k) : std::string_view(k).substr(dot + 1);
  for (std::string_view word : {"key", "secret", "password", "token"})
    if (endsWith(last, word)) return true;
  return false;
}

std::string Settings::printable(std::string_view key) {
  if (isSecret(key)) return "(hidden)";
  auto* v = find(key);
  if (!v) return "(unset)";
  return v->is_string() ? v->get<std::string>() : v->dump();
}

void Settings::reset() {
  store().values.clear();
  store().loaded = false;
}

}  // namespace platform
