/*
 * Turns a locale name such as de_DE.UTF-8 into an English language name. languageFromLocale()
 * drops the encoding and modifier, splits off the lower-cased language code and looks it up in a
 * fixed table, while Chinese is decided by what follows the code. Norwegian and SerboCroatian each
 * cover several codes.
 */
#include <string>
#include <utility>

#include "engine/system/application.hpp"

namespace engine {

namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},       {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"},    {"lv", "Latvian"},       {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},       {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

// Chinese is told apart by region (and by script, for names like zh_Hant_TW).
std::string chineseVariant(std::string_view rest) {
  // The script is tested before the region, so zh_Hans_HK gives ChineseSimplified although HK is
  // in the list below.
  if (rest.find("Hans") != std::string_view::npos) return "ChineseSimplified";
  for (std::string_view traditional : {"TW", "HK", "MO", "Hant"}) {
    if (rest.find(traditional) != std::string_view::npos) return "ChineseTraditional";
  }
  // Also the answer for a bare zh.
  return "ChineseSimplified";
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
  // Both separators are accepted: pt_BR and pt-BR are cut at 2, leaving the code pt and a rest
  // that still starts with the separator.
  std::size_t cut = locale.find_first_of("_-");
  std::string code(locale.substr(0, cut));
  for (char& c : code)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut);
  if (code == "zh") return chineseVariant(rest);
  // The whole code must match, so fil is not taken for fi and ends as Unknown.
  for (const auto& [key, name] : kLanguages) {
    if (key == code) return std::string(name);
  }
  return "Unknown";
}

}  // namespace engine
