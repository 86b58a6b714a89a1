#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Every configurable value of the game and its services, by dotted key ("ads.house.latency").
// Three layers, later ones win: the defaults in the resource "Settings/settings", the file
// "settings.json" in the data directory, and "--set key=value" on the command line.
// Keys whose last part names a secret (…key, …secret, …password, …token) are never logged.
class Settings {
 public:
  using Override = std::pair<std::string, std::string>;

  // Reads the three layers again; the data directory and overrides may be empty.
  static void load(const std::filesystem::path& dataDir, const std::vector<Override>& overrides);

  // "key=value" as given on the command line; nullopt for a text without "=" or an empty key.
  static std::optional<Override> parseOverride(std::string_view text);

  static bool has(std::string_view key);
  static std::string getString(std::string_view key, std::string_view fallback = "");
  static int getInt(std::string_view key, int fallback = 0);
  static float getFloat(std::string_view key, float fallback = 0);
  static bool getBool(std::string_view key, bool fallback = false);
  // A JSON value as stored (null when absent), for structured settings.
  static nlohmann::json get(std::string_view key);

  // Sets one value for this run (tests, scripted runs); not written anywhere.
  static void set(std::string_view key, nlohmann::json value);

  static bool isSecret(std::string_view key);
  // The value as a log line may show it: secrets are masked.
  static std::string printable(std::string_view key);

  // Forgets every layer; the next read loads the resource defaults alone.
  static void reset();
};

}  // namespace platform
