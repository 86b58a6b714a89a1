/*
 * Turns the argument list into a CommandLine in one pass from left to right. Plain flags set a
 * bool, while options with a value take the following argument through the value lambda. The first
 * bad argument ends the parse with a message in error, which is left untouched on success. The
 * list must not include the program's name, since the first element is already read as an option.
 */
#include "app/command_line.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/settings/settings.hpp"

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i past the argument it takes, so the loop does not read that value as an option.
    // The value may start with a dash: "--seconds -1" gets as far as the range check and is
    // refused there.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--campaign") {
      cl.campaign = true;
    } else if (a == "--dev") {
      cl.dev = true;
    } else if (a == "--verbose" || a == "-v") {
      cl.verbose = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--scene") {
      if (!value(cl.scene)) return std::nullopt;
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      float s = std::strtof(v.c_str(), &end);
      // The whole text must be a number: "2.5s" stops at the s, and "abc" stops at its first
      // letter. value() has already refused an empty string, which would otherwise pass the end
      // test as 0. The finite test turns away "inf", "nan" and overflows such as "1e99"; 0 is
      // accepted.
      if (*end != '\0' || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a number of seconds, not \"" + v + "\"";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      // Repeats add up here and for --set, in the order given; for the other options with a value
      // the last one wins.
      cl.resources.push_back(v);
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      auto setting = platform::Settings::parseOverride(v);
      if (!setting) {
        error = "--set needs KEY=VALUE, not \"" + v + "\"";
        return std::nullopt;
      }
      cl.settings.push_back(*setting);
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return cl;
}

// Points to a string literal, so the caller has nothing to free and may keep the pointer.
const char* commandLineUsage() {
  return "Usage: splashdown [options]\n"
         "  --headless         no window; fixed 1/60 s frames as fast as possible\n"
         "  --scene NAME       start in scene NAME instead of the logo\n"
         "  --seconds S        quit after S seconds of game time\n"
         "  --resources DIR    extra resource root, searched before the built-in one\n"
         "  --data-dir DIR     where the player record and cached files live\n"
         "  --script FILE      timed input for headless runs\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --set KEY=VALUE    override a setting (see docs/settings.md); may repeat\n"
         "  --autoplay         play every level by its hint and report\n"
         "  --campaign         play on from the stored record by the hints, through each\n"
         "                     win dialog's Next, storing the progress (headless)\n"
         "  --dev              developer settings (level-designer tools)\n"
         "  --verbose          also log the info lines (default: warnings and errors only)\n"
         "  --version          print the version and exit\n"
         "  --verbose          also log the info lines (default: warnings and errors only)\n"
         "  --help             this text\n";
}
