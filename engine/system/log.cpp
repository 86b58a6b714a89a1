/*
 * Filters each message by category, prints it to stderr and hands it to an optional sink. info(),
 * warning() and error() all go through write(), which holds the mutex of the one shared state from
 * the category test until the sink returns. The quiet flag and the shown level limit stderr alone.
 */
#include "engine/system/log.hpp"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  // Holds only the switched-off categories, so one that was not mentioned before is enabled. The
  // transparent comparator lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> disabled;
  Log::Sink sink;
  bool quiet = false;
  LogLevel shown = LogLevel::Warning;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::info(std::string_view category, std::string_view message) {
  write(LogLevel::Info, category, message);
}

void Log::warning(std::string_view category, std::string_view message) {
  write(LogLevel::Warning, category, message);
}

void Log::error(std::string_view category, std::string_view message) {
  write(LogLevel::Error, category, message);
}

void Log::write(LogLevel level, std::string_view category, std::string_view message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.disabled.contains(category)) return;
  // Relies on LogLevel being declared from lowest to highest.
  if (!s.quiet && level >= s.shown) {
    std::string_view name = logLevelName(level);
    // string_view data need not end in a zero byte, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
  }
  if (s.sink) s.sink(level, category, message);
}

void Log::setEnabled(std::string_view category, bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (on) {
    // Erasing by iterator reuses the string_view lookup, so no temporary string is built.
    auto it = s.disabled.find(category);
    if (it != s.disabled.end()) s.disabled.erase(it);
  } else {
    s.disabled.emplace(category);
  }
}

bool Log::enabled(std::string_view category) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return !s.disabled.contains(category);
}

void Log::setSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

// An empty function turns the sink off, as write() tests it before calling.
void Log::resetSink() {
  setSink(nullptr);
}

void Log::setQuiet(bool quiet) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

void Log::setShownLevel(LogLevel lowest) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.shown = lowest;
}

LogLevel Log::shownLevel() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.shown;
}

}  // namespace engine
