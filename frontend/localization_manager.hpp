#pragma once

#include <concepts>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/delegate.hpp"
#include "engine/render/sprite.hpp"

// Every visible text (and the few localized pictures) in the player's language. One text
// table per language, "Localization/Text/<language key>", lines of key "|" text with "^" for
// a line break. The chosen language lives in the player record; screen elements that show a
// key follow onLanguageChanged.
class LocalizationManager {
 public:
  // Made, and started up, on first use; lives for the run.
  static LocalizationManager* Instance();

  engine::Multicast<void()> onLanguageChanged;
  std::unordered_map<std::string, std::string> textLanguage = {};
  std::string currentLan = {};
  // Language key -> display name, in the order the settings button cycles through.
  std::vector<std::pair<std::string, std::string>> languageName = {};

  // The key's text in the current language; empty when the table has no such key.
  std::string getLocalizeString(const std::string& key) const;
  // The key's text with its one "{0}" filled in ("{{" and "}}" are literal braces). A text
  // whose placeholders are broken is shown as it stands. Empty when the key is missing.
  std::string getLocalizeStringFormat(const std::string& key, std::string_view value) const;
  template <std::integral T>
  std::string getLocalizeStringFormat(const std::string& key, T value) const {
    return getLocalizeStringFormat(key, std::string_view(std::to_string(value)));
  }
  std::string getLocalizeStringFormat(const std::string& key, const char* value) const {
    return getLocalizeStringFormat(key, std::string_view(value ? value : ""));
  }
  std::string getLocalizeStringFormat(const std::string& key, const std::string& value) const {
    return getLocalizeStringFormat(key, std::string_view(value));
  }
  // "Localization/Image/<language>/<key>", or null.
  engine::SpritePtr getLocalizeSprite(const std::string& key) const;

  std::string getLanguage() const { return currentLan; }
  std::string getLanguageName() const;
  // The next language of languageName; after the last one (or an unknown one) the first.
  void changeLanguage();
  // Stores the choice; only a different language reloads the table and notifies.
  void setLanguage(const std::string& lan);
  // Reads the current language's table into textLanguage.
  void loadLanguage();
  // The device's language when the game has it, else "English".
  std::string getDefaultLan() const;

  bool hasLanguage(std::string_view lan) const;

  // Fills a one-argument composite format; false (out untouched) when the pattern is broken.
  static bool formatOne(std::string_view pattern, std::string_view value, std::string& out);

  // Forgets the instance so the next use starts up again from the record (tests).
  static void resetForTests();

 private:
  LocalizationManager();
  void readTable(const std::string& table, const std::string& text);

  // Keys whose broken format was already reported since the last load (the level timer
  // formats every frame).
  mutable std::set<std::string> reportedFormats_;
  static std::unique_ptr<LocalizationManager> instance_;
};
