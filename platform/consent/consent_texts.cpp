/*
 * Fills the consent dialog's words in layers, each over the last: built-in defaults, then the
 * English section of the resource, then the section of the wanted language. A missing resource, or
 * one that is not a JSON object, leaves the defaults.
 */
#include "platform/consent/consent_texts.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/json_limits.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace platform {

namespace {

constexpr const char* kResource = "Consent/texts";

void readInto(const nlohmann::json& j, ConsentTexts& t) {
  auto pick = [&](const char* key, std::string& into) {
    // A missing key or a value that is not a string keeps the word from the layer below.
    if (j.contains(key) && j[key].is_string()) into = j[key].get<std::string>();
  };
  pick("title", t.title);
  pick("body", t.body);
  pick("ads", t.ads);
  pick("ads_why", t.adsWhy);
  pick("analytics", t.analytics);
  pick("analytics_why", t.analyticsWhy);
  pick("on", t.on);
  pick("off", t.off);
  pick("accept", t.accept);
  pick("refuse", t.refuse);
}

}  // namespace

ConsentTexts ConsentTexts::forLanguage(const std::string& language) {
  ConsentTexts texts;
  auto text = engine::Resources::loadText(kResource);
  if (!text) return texts;
  std::string error;
  auto j = engine::parseJson(*text, error);
  if (!j || !j->is_object()) {
    engine::Log::warning("GDPRConsent", std::string("GDPRConsent: ") + kResource +
                                            " is not a JSON object; built-in texts used");
    return texts;
  }
  // English goes first: a German section with just a "title" then shows its own title over the
  // English body.
  if (j->contains("English") && (*j)["English"].is_object()) readInto((*j)["English"], texts);
  if (language != "English" && j->contains(language) && (*j)[language].is_object())
    readInto((*j)[language], texts);
  return texts;
}

}  // namespace platform
