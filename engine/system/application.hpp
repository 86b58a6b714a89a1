#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Facts about the running application and the few services the desktop offers it.
class Application {
 public:
  static std::string identifier();  // "com.splashdown.game" unless set
  static void setIdentifier(std::string identifier);

  // The player's data directory, created on first use. Set from --data-dir; an empty path goes
  // back to $XDG_DATA_HOME/splashdown, else ~/.local/share/splashdown.
  static std::filesystem::path persistentDataPath();
  static void setPersistentDataPath(std::filesystem::path path);

  // Opens an http, https or market address in the desktop's handler; anything else is refused.
  // Headless runs only log the address. Answers whether the address was accepted.
  static bool openURL(std::string_view url);
  // The program that receives the address as its one argument; "xdg-open" unless set (an
  // empty name goes back to it).
  static void setURLOpener(std::string program);
  static std::string lastOpenedURL();

  static bool isHeadless();
  static void setHeadless(bool headless);

  // Developer settings (--dev): tools for level designers that players must not reach.
  static bool isDeveloperMode();
  static void setDeveloperMode(bool on);

  static std::string platformName();

  // The system language by the engine's name ("English", "ChineseSimplified", ...), from
  // LC_ALL, LC_MESSAGES or LANG; "Unknown" for a language the engine has no name for.
  static std::string systemLanguage();
  static void setSystemLanguageOverride(std::optional<std::string> language);
};

// Maps a POSIX locale name such as "pt_BR.UTF-8" to the engine's language name.
std::string languageFromLocale(std::string_view locale);

}  // namespace engine
