#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

// The engine's one log. The category is only the name of a switch; the message carries any
// prefix the caller wants printed. A switched-off category writes nothing at any level.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;

  static void info(std::string_view category, std::string_view message);
  static void warning(std::string_view category, std::string_view message);
  static void error(std::string_view category, std::string_view message);
  static void write(LogLevel level, std::string_view category, std::string_view message);

  static void setEnabled(std::string_view category, bool on);
  static bool enabled(std::string_view category);

  // The sink sees every line that passes its switch, even when quiet. It runs under the log's
  // lock, so it must not log itself.
  static void setSink(Sink sink);
  static void resetSink();
  static void setQuiet(bool quiet);
  // The lowest level written to stderr (default: warnings); the sink sees every level.
  static void setShownLevel(LogLevel lowest);
  static LogLevel shownLevel();
};

}  // namespace engine
