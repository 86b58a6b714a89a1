/*
 * Checks how a language name is found, first from a locale string alone and then from the
 * environment and an override. The locale table exercises the parser without touching process
 * state. The later tests set real variables through a scoped helper, which puts the previous
 * values back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/system/application.hpp"

using namespace engine;

namespace {

struct LocaleCase {
  const char* locale;
  const char* language;
};

// The ten languages the game is translated into come first; the rest catch parsing slips.
constexpr LocaleCase kLocales[] = {
    {"en_US.UTF-8", "English"},
    {"pt_BR.UTF-8", "Portuguese"},
    {"pt_PT", "Portuguese"},
    {"es_ES.UTF-8", "Spanish"},
    {"es_MX", "Spanish"},
    {"de_DE.UTF-8", "German"},
    {"de_AT@euro", "German"},
    {"fr_FR.UTF-8", "French"},
    {"fr_CA", "French"},
    {"ru_RU.UTF-8", "Russian"},
    {"ja_JP.UTF-8", "Japanese"},
    {"ko_KR.EUC-KR", "Korean"},
    {"zh_CN.UTF-8", "ChineseSimplified"},
    {"zh_SG", "ChineseSimplified"},
    {"zh", "ChineseSimplified"},
    {"zh_TW.UTF-8", "ChineseTraditional"},
    {"zh_HK.Big5-HKSCS", "ChineseTraditional"},
    {"zh_MO", "ChineseTraditional"},
    {"zh-Hant-TW", "ChineseTraditional"},
    {"zh_Hans_HK", "ChineseSimplified"},
    {"C", "English"},
    {"C.UTF-8", "English"},
    {"POSIX", "English"},
    {"", "English"},
    {"DE_de", "German"},
    {"it_IT", "Italian"},
    {"nb_NO.UTF-8", "Norwegian"},
    {"xx_YY", "Unknown"},
    {"tlh", "Unknown"},
};

// Script counts before region: zh_HK is traditional, but zh_Hans_HK is simplified. The C and POSIX
// locales and an empty name mean English, whereas a language that is not recognised gives
// "Unknown".
TEST(LanguageFromLocale, MapsLocaleNamesToEngineLanguageNames) {
  for (const auto& [locale, language] : kLocales) {
    EXPECT_EQ(languageFromLocale(locale), language) << "locale \"" << locale << "\"";
  }
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value removes the variable, while "" sets it to an empty string; the cases below need
  // both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may become invalid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemLanguage, FollowsTheLocaleVariablesInTheirOrderOfPrecedence) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // Each row adds a variable of higher rank: LC_ALL beats LC_MESSAGES, which beats LANG. In the
  // fourth row the first two are set but empty, and they are passed over as if unset.
  const Case cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "French"},
      {nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", "Japanese"},
      {"zh_TW.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", "ChineseTraditional"},
      {"", "", "ko_KR.UTF-8", "Korean"},
      {nullptr, nullptr, nullptr, "English"},
  };
  // An override left in place would hide the environment from every case.
  Application::setSystemLanguageOverride(std::nullopt);
  for (const auto& c : cases) {
    // The three helpers end with each round, so no case inherits variables from the one before.
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv messages("LC_MESSAGES", c.lcMessages);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(SystemLanguage, AnOverrideWinsOverTheEnvironment) {
  // LC_ALL has the highest rank, so the other locale variables of the machine running the test do
  // not matter.
  ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  Application::setSystemLanguageOverride("Russian");
  EXPECT_EQ(Application::systemLanguage(), "Russian");
  // Clearing the override must bring the environment's answer back, and it also leaves none behind
  // for later tests.
  Application::setSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(Application::systemLanguage(), "German");
}

}  // namespace
