/*
 * Owns the language choice and the text table behind the key lookups. First use takes the language
 * from the player record, or from the device when the record is empty, and reads its table; later
 * setLanguage stores a choice, reloads and then notifies the listeners. loadLanguage finds the
 * table or falls back to English, readTable splits it into textLanguage, and the text getters read
 * that map. currentLan ties these together and has to be set before loadLanguage runs.
 */
#include "frontend/localization_manager.hpp"

#include <algorithm>

#include "core/pref_manager.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr std::string_view kLog = "localization";
constexpr std::string_view kTextFolder = "Localization/Text/";
constexpr std::string_view kImageFolder = "Localization/Image/";
constexpr std::string_view kFallback = "English";

void warn(const std::string& message) {
  engine::Log::warning(kLog, "Localization: " + message);
}

}  // namespace

std::unique_ptr<LocalizationManager> LocalizationManager::instance_;

LocalizationManager* LocalizationManager::Instance() {
  if (!instance_) {
    // The constructor is private, so std::make_unique could not reach it.
    instance_.reset(new LocalizationManager());
    LocalizationManager& m = *instance_;
    m.currentLan = PrefManager::getLocalizetion();
    if (m.currentLan.empty()) {
      m.currentLan = m.getDefaultLan();
    } else if (!m.hasLanguage(m.currentLan)) {
      // The record is left as it is: the player's next choice overwrites it.
      warn("stored language \"" + m.currentLan + "\" is unknown, using English");
      m.currentLan = std::string(kFallback);
    }
    m.loadLanguage();
  }
  return instance_.get();
}

void LocalizationManager::resetForTests() {
  instance_.reset();
}

LocalizationManager::LocalizationManager() {
  languageName = {
      {"English", "ENGLISH"},  {"Portuguese", "PORTUGUÊS"},
      {"Spanish", "ESPAÑOL"},  {"German", "DEUTSCH"},
      {"French", "FRANÇAIS"},  {"Russian", "РУССКИЙ"},
      {"Japanese", "日本語"},  {"Korean", "한국어"},
      {"Chinese", "简体中文"}, {"ChineseTraditional", "繁體中文"},
  };
}

bool LocalizationManager::hasLanguage(std::string_view lan) const {
  return std::any_of(languageName.begin(), languageName.end(),
                     [&](const auto& entry) { return entry.first == lan; });
}

std::string LocalizationManager::getDefaultLan() const {
  std::string lan = engine::Application::systemLanguage();
  // The one system name that differs from the key used in languageName and in the table paths.
  if (lan == "ChineseSimplified") lan = "Chinese";
  return hasLanguage(lan) ? lan : std::string(kFallback);
}

std::string LocalizationManager::getLanguageName() const {
  for (const auto& [key, name] : languageName)
    if (key == currentLan) return name;
  return {};
}

void LocalizationManager::changeLanguage() {
  auto it = std::find_if(languageName.begin(), languageName.end(),
                         [&](const auto& entry) { return entry.first == currentLan; });
  // An unknown language leaves the iterator at the end, which must not be advanced; the next line
  // then wraps both cases to the first entry. From "ChineseTraditional" the step reaches the end
  // and gives "English".
  if (it != languageName.end()) ++it;
  if (it == languageName.end()) it = languageName.begin();
  setLanguage(it->first);
}

void LocalizationManager::setLanguage(const std::string& lan) {
  if (!hasLanguage(lan)) {
    warn("no language \"" + lan + "\", keeping " + currentLan);
    return;
  }
  // Stored before the equality check on purpose: after an unknown record fell back to English,
  // choosing English changes nothing on screen but must still replace the bad record.
  PrefManager::setLocalization(lan);
  if (lan == currentLan) return;
  currentLan = lan;
  loadLanguage();
  // Comes after the reload, because listeners read the new table and currentLan from inside this
  // call.
  onLanguageChanged();
}

// When English stands in for a missing table, currentLan keeps the chosen language, so
// getLanguageName and the picture paths still follow the choice. With no table at all the map
// stays empty and lookups give empty strings.
void LocalizationManager::loadLanguage() {
  textLanguage.clear();
  reportedFormats_.clear();
  std::string table = std::string(kTextFolder) + currentLan;
  auto text = engine::Resources::loadText(table);
  if (!text && currentLan != kFallback) {
    warn("no text table for " + currentLan + ", showing English");
    table = std::string(kTextFolder) + std::string(kFallback);
    text = engine::Resources::loadText(table);
  }
  if (!text) {
    warn("no text table for English either; every text is empty");
    return;
  }
  readTable(table, *text);
}

// Splits the table line by line into key and text. A line "play|PLAY^NOW|button" stores key "play"
// with the text "PLAY", a line break and "NOW"; the third field is dropped.
void LocalizationManager::readTable(const std::string& table, const std::string& text) {
  std::string_view rest(text);
  // An editor's byte-order mark would otherwise become part of the first key.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  int lineNumber = 0;
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    // "\r\n" counts as one line break, lone "\r" or "\n" as one each.
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
      rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    // Counted before empty lines are skipped, so the number in a warning matches the line an
    // editor shows.
    ++lineNumber;
    if (line.empty()) continue;

    const std::string where = table + " line " + std::to_string(lineNumber);
    std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || bar == 0) {
      warn(where + (bar == 0 ? " has no key" : " has no \"|\"") + ", skipped");
      continue;
    }
    std::string key(line.substr(0, bar));
    std::string_view field = line.substr(bar + 1);
    // Without a second bar find gives npos, and substr then keeps the whole field.
    field = field.substr(0, field.find('|'));  // later fields are notes for translators
    std::string value(field);
    std::replace(value.begin(), value.end(), '^', '\n');
    // emplace leaves an existing entry alone, and the key is copied, not moved, because the
    // warning still needs it.
    if (!textLanguage.emplace(key, std::move(value)).second)
      warn(where + " repeats the key \"" + key + "\", the first one is kept");
  }
}

std::string LocalizationManager::getLocalizeString(const std::string& key) const {
  auto it = textLanguage.find(key);
  return it == textLanguage.end() ? std::string() : it->second;
}

std::string LocalizationManager::getLocalizeStringFormat(const std::string& key,
                                                         std::string_view value) const {
  auto it = textLanguage.find(key);
  if (it == textLanguage.end()) return {};
  std::string out;
  if (formatOne(it->second, value, out)) return out;
  // insert reports true just the first time a key goes in, so a broken text warns once per loaded
  // table however often it is formatted.
  if (reportedFormats_.insert(key).second)
    warn("the " + currentLan + " text of \"" + key + "\" is not a valid format, shown as it is");
  return it->second;
}

// Scans the pattern once, copying plain characters and resolving braces: "Level {0}" with "12"
// gives "Level 12", while "{{0}}" gives "{0}" without using the value. A placeholder may occur
// more than once and is filled each time.
bool LocalizationManager::formatOne(std::string_view pattern, std::string_view value,
                                    std::string& out) {
  std::string result;
  result.reserve(pattern.size() + value.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        result += '}';
        ++i;
        continue;
      }
      return false;  // a lone closing brace
    }
    if (c != '{') {
      result += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      result += '{';
      ++i;
      continue;
    }
    std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) return false;
    std::string_view index = pattern.substr(i + 1, close - i - 1);
    // Only the one argument exists; "{1}", "{}" or "{x}" has nothing to show.
    if (index.empty() || index.find_first_not_of('0') != std::string_view::npos) return false;
    // The value is appended without being scanned, so braces inside it stay as they are.
    result += value;
    i = close;
  }
  // Written at the very end, so a pattern that breaks halfway leaves the caller's string as it
  // was.
  out = std::move(result);
  return true;
}

engine::SpritePtr LocalizationManager::getLocalizeSprite(const std::string& key) const {
  engine::Sprite::registerResourceKind();
  // Built from currentLan directly; pictures have no English fallback as the text table does.
  return engine::Resources::load<engine::Sprite>(std::string(kImageFolder) + currentLan + "/" +
                                                 key);
}
