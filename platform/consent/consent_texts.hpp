#pragma once

#include <string>

namespace platform {

// The consent dialog's words in one language, from the resource "Consent/texts".
struct ConsentTexts {
  std::string title = "Your privacy";
  std::string body = {};
  std::string ads = "Personalised ads";
  std::string adsWhy = {};
  std::string analytics = "Analytics";
  std::string analyticsWhy = {};
  std::string on = "ON";
  std::string off = "OFF";
  std::string accept = "ACCEPT";
  std::string refuse = "REFUSE";

  // The language's texts (an engine language name, "English", "German", ...); English for a
  // language the file lacks; the built-in words when the file is missing or broken.
  static ConsentTexts forLanguage(const std::string& language);
};

}  // namespace platform
