/*
 * Follows LocalizationManager from its first start to its last lookup: choosing a language,
 * storing and switching it, reading "key|text" tables, filling {0} and finding pictures. A test
 * puts the locale, the stored choice or the resource files in place before it first asks
 * Instance() for the manager, so that the start-up sees them. Where messages matter, a LogCapture
 * is opened ahead of the load that should write them. Small tables made in the test pin down the
 * parsing, while the others read the game's own tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_manager.hpp"
#include "engine/system/application.hpp"
#include "frontend/localization_manager.hpp"
#include "tests/frontend/localization/localization_fixture.hpp"

using testing_support::LogCapture;

namespace {

// The order changeLanguage() steps through. English has to stay at index 0, as the cycle test
// starts there and works out each expected name from its position.
const std::vector<std::string> kOrder = {"English", "Portuguese",        "Spanish",  "German",
                                         "French",  "Russian",           "Japanese", "Korean",
                                         "Chinese", "ChineseTraditional"};

// Counts matching lines, so a test can ask for exactly one message where contains() would also
// accept repeats. A line holding the fragment twice still counts once.
int countLines(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const auto& line : log.lines())
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace

// --- Start-up language ---------------------------------------------------------------------

struct LocaleCase {
  const char* locale;
  const char* language;
};

// Joins the fixture, which restores the locale variables, with the locale and language pair of the
// running case.
class DefaultLanguageTest : public LocalizationTest,
                            public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(DefaultLanguageTest, FirstStartFollowsTheDesktopLocale) {
  // Has to come before Instance(), as the language is chosen when the manager starts.
  setLocale(GetParam().locale);
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLanguage(), GetParam().language);
  // The device's language is a default, not a choice: nothing is stored for it.
  EXPECT_EQ(PrefManager::getLocalizetion(), "");
}

// Some locales carry an encoding suffix and some do not (zh_CN.UTF-8, zh_SG), and both forms must
// be understood. Regions without a table of their own go by their language: de_AT gives German,
// es_MX gives Spanish. Chinese is the exception, where the region picks between two tables.
INSTANTIATE_TEST_SUITE_P(
    Locales, DefaultLanguageTest,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"pt_BR.UTF-8", "Portuguese"},
                      LocaleCase{"es_MX.UTF-8", "Spanish"}, LocaleCase{"de_AT.UTF-8", "German"},
                      LocaleCase{"fr_CA.UTF-8", "French"}, LocaleCase{"ru_RU.UTF-8", "Russian"},
                      LocaleCase{"ja_JP.UTF-8", "Japanese"}, LocaleCase{"ko_KR.UTF-8", "Korean"},
                      // Simplified Chinese has its own engine name; the tables call it Chinese.
                      LocaleCase{"zh_CN.UTF-8", "Chinese"}, LocaleCase{"zh_SG", "Chinese"},
                      LocaleCase{"zh_TW.UTF-8", "ChineseTraditional"},
                      LocaleCase{"zh_HK.UTF-8", "ChineseTraditional"},
                      // Languages the game has no table for, and no language at all.
                      LocaleCase{"it_IT.UTF-8", "English"}, LocaleCase{"nl_NL", "English"},
                      LocaleCase{"tlh_QO", "English"}, LocaleCase{"C", "English"}));

TEST_F(LocalizationTest, SimplifiedChineseByEngineNameBecomesChinese) {
  // The override is changed twice under a living manager, so getDefaultLan() must work out its
  // answer on each call and not hand back the first one.
  engine::Application::setSystemLanguageOverride("ChineseSimplified");
  EXPECT_EQ(LocalizationManager::Instance()->getDefaultLan(), "Chinese");
  engine::Application::setSystemLanguageOverride("ChineseTraditional");
  EXPECT_EQ(LocalizationManager::Instance()->getDefaultLan(), "ChineseTraditional");
  engine::Application::setSystemLanguageOverride("Unknown");
  EXPECT_EQ(LocalizationManager::Instance()->getDefaultLan(), "English");
}

TEST_F(LocalizationTest, StoredChoiceWinsOverTheLocale) {
  // Locale and stored choice name different languages, so the result shows which of the two was
  // used.
  setLocale("de_DE.UTF-8");
  PrefManager::setLocalization("Korean");
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLanguage(), "Korean");
  EXPECT_EQ(m->getLanguageName(), "한국어");
  EXPECT_EQ(m->getLocalizeString("HINT"), "힌트");
}

TEST_F(LocalizationTest, UnknownStoredLanguageFallsBackToEnglish) {
  // With a French locale, English as the result proves that an unknown stored name leads straight
  // to English and not back to the desktop's language.
  setLocale("fr_FR.UTF-8");
  PrefManager::setLocalization("../../Klingon");
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLanguage(), "English");
  // A missing key would give an empty text, so "HINT" here means that the English table really was
  // loaded.
  EXPECT_EQ(m->getLocalizeString("HINT"), "HINT");
  EXPECT_EQ(countLines(log, "stored language \"../../Klingon\" is unknown"), 1) << log.joined();
  // The record is not rewritten behind the player's back; the next choice replaces it.
  EXPECT_EQ(PrefManager::getLocalizetion(), "../../Klingon");
}

TEST_F(LocalizationTest, MissingTableShowsEnglish) {
  // Japanese is a language the manager knows, but this root has no file for it. Key and text of
  // "full" differ in case, so the check below cannot pass by getting the key back.
  useOnlyResources({{"Localization/Text/English.txt", "HINT|HINT\nfull|FULL\n"}});
  PrefManager::setLocalization("Japanese");
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLanguage(), "Japanese");  // still the player's choice
  EXPECT_EQ(m->getLocalizeString("full"), "FULL");
  EXPECT_TRUE(log.contains("no text table for Japanese, showing English")) << log.joined();
}

TEST_F(LocalizationTest, NoTableAtAllGivesEmptyTextsWithoutFailing) {
  // The readme makes the folder exist, so what is missing is the table and not its directory.
  useOnlyResources({{"Localization/Text/readme.txt", "not a table"}});
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLocalizeString("HINT"), "");
  // The number is dropped too: with no text there is no pattern to put it in, and the result is
  // empty instead of "5".
  EXPECT_EQ(m->getLocalizeStringFormat("time", 5), "");
  EXPECT_TRUE(log.contains("no text table for English")) << log.joined();
}

// --- Changing the language -------------------------------------------------------------------

TEST_F(LocalizationTest, ChangeLanguageCyclesInTableOrderAndWraps) {
  // Any English locale will do; it puts the start at index 0 of kOrder.
  setLocale("en_GB.UTF-8");
  LocalizationManager* m = LocalizationManager::Instance();
  int notified = 0;
  m->onLanguageChanged.add(
      engine::Delegate<void()>::bindCallable(this, 1, [&notified] { ++notified; }));
  // Starts at 1 because the first change already leaves English. i = 1 expects Portuguese, i = 9
  // ChineseTraditional, and i = 10 gives 10 % 10 = 0, which is English again.
  for (std::size_t i = 1; i <= kOrder.size(); ++i) {
    m->changeLanguage();
    const std::string& expected = kOrder[i % kOrder.size()];
    EXPECT_EQ(m->getLanguage(), expected);
    EXPECT_EQ(PrefManager::getLocalizetion(), expected);
  }
  // From ChineseTraditional, the last entry, back to English.
  EXPECT_EQ(m->getLanguage(), "English");
  // Ten changes must give ten calls, the step that wraps around included.
  EXPECT_EQ(notified, static_cast<int>(kOrder.size()));
  EXPECT_EQ(m->getLanguageName(), "ENGLISH");
}

TEST_F(LocalizationTest, ChangeLanguageLoadsTheNewTable) {
  // Starting from the last entry, the first change wraps to English and the second reaches
  // Portuguese. A text is read after each step, so a change of name without a change of table
  // would show.
  PrefManager::setLocalization("ChineseTraditional");
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLocalizeString("SKIP"), "跳過");
  m->changeLanguage();
  EXPECT_EQ(m->getLocalizeString("SKIP"), "SKIP");
  m->changeLanguage();
  EXPECT_EQ(m->getLanguageName(), "PORTUGUÊS");
  EXPECT_EQ(m->getLocalizeString("SKIP"), "PULAR");
}

TEST_F(LocalizationTest, SetLanguageWithTheCurrentOneStoresButNeitherReloadsNorNotifies) {
  setLocale("es_ES.UTF-8");
  LocalizationManager* m = LocalizationManager::Instance();
  // Spanish comes from the locale here and nothing is stored yet, which is what makes the store
  // below visible.
  ASSERT_EQ(m->getLanguage(), "Spanish");
  int notified = 0;
  m->onLanguageChanged.add(
      engine::Delegate<void()>::bindCallable(this, 1, [&notified] { ++notified; }));
  m->textLanguage["probe"] = "kept";  // a reload would drop it

  m->setLanguage("Spanish");
  // Choosing the language already shown turns a default into a choice, so it is stored even though
  // nothing else happens.
  EXPECT_EQ(PrefManager::getLocalizetion(), "Spanish");
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(m->getLocalizeString("probe"), "kept");

  m->setLanguage("French");
  EXPECT_EQ(notified, 1);
  // The new table replaces the old map as a whole. Merging into it would have left "probe" behind.
  EXPECT_EQ(m->getLocalizeString("probe"), "");
  EXPECT_EQ(m->getLocalizeString("HINT"), "INDICE");
}

TEST_F(LocalizationTest, SetLanguageRefusesALanguageTheGameDoesNotHave) {
  LocalizationManager* m = LocalizationManager::Instance();
  PrefManager::setLocalization("German");
  // Makes German current before the refusal, so that a fall back to English would be noticed.
  m->setLanguage("German");
  LogCapture log;
  m->setLanguage("Italian");
  // A refused name must leave both the language in use and the stored one as they were.
  EXPECT_EQ(m->getLanguage(), "German");
  EXPECT_EQ(PrefManager::getLocalizetion(), "German");
  EXPECT_TRUE(log.contains("no language \"Italian\"")) << log.joined();
}

TEST_F(LocalizationTest, ChoiceSurvivesARestart) {
  LocalizationManager::Instance()->setLanguage("Russian");
  // Stands in for a restart: the manager made next can learn of Russian only from the stored
  // preference.
  LocalizationManager::resetForTests();
  EXPECT_EQ(LocalizationManager::Instance()->getLanguage(), "Russian");
  EXPECT_EQ(LocalizationManager::Instance()->getLanguageName(), "РУССКИЙ");
}

// --- Reading tables --------------------------------------------------------------------------

TEST_F(LocalizationTest, CaretBecomesALineBreak) {
  // Each caret is replaced on its own, so two in a row make an empty line between "a" and "b".
  useOnlyResources({{"Localization/Text/English.txt", "two|first^second\nthree|a^^b\n"}});
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLocalizeString("two"), "first\nsecond");
  EXPECT_EQ(m->getLocalizeString("three"), "a\n\nb");
}

TEST_F(LocalizationTest, LinesSplitAtAnyLineBreakAndOnlyTwoFieldsCount) {
  // The byte-order mark is a literal of its own because a hex escape takes in every hex digit that
  // follows: written in one piece, the "f" of "first" would become part of \xBF. The lines end in
  // \r\n, \r or \n, blank ones lie between them, and the last has no line break at all.
  useOnlyResources({{"Localization/Text/English.txt",
                     "\xEF\xBB\xBF"
                     "first|1\r\nsecond|2\rthird|3\n\n\r\nfourth|4|note for translators|x\n"
                     "Case|upper\ncase|lower\nempty|\nlast|5"}});
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLocalizeString("first"), "1");  // the byte-order mark is not part of the key
  EXPECT_EQ(m->getLocalizeString("second"), "2");
  EXPECT_EQ(m->getLocalizeString("third"), "3");
  EXPECT_EQ(m->getLocalizeString("fourth"), "4");
  EXPECT_EQ(m->getLocalizeString("Case"), "upper");
  EXPECT_EQ(m->getLocalizeString("case"), "lower");
  EXPECT_EQ(m->getLocalizeString("empty"), "");
  EXPECT_EQ(m->getLocalizeString("last"), "5");
  // Eight keys: first, second, third, fourth, Case, case, empty and last. The count also shows
  // that "empty" is stored, as its text alone looks just like that of a missing key, and that
  // blank lines add nothing.
  EXPECT_EQ(m->textLanguage.size(), 8u);
  // Blank lines, extra fields and an empty text are all accepted without a message.
  EXPECT_FALSE(log.contains("Localization:")) << log.joined();
}

TEST_F(LocalizationTest, MalformedLinesAreSkippedWithOneLineEach) {
  useOnlyResources({{"Localization/Text/English.txt",
                     "good|one\n"
                     "no bar on this line\n"
                     "|no key\n"
                     "twice|first\n"
                     "twice|second\n"
                     "after|still read\n"}});
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  EXPECT_EQ(m->getLocalizeString("good"), "one");
  // The first text of a repeated key stays, the later one is dropped.
  EXPECT_EQ(m->getLocalizeString("twice"), "first");
  EXPECT_EQ(m->getLocalizeString("after"), "still read");
  // Six lines less the three skipped leave good, twice and after.
  EXPECT_EQ(m->textLanguage.size(), 3u);
  EXPECT_EQ(countLines(log, "Localization/Text/English line 2 has no \"|\", skipped"), 1)
      << log.joined();
  EXPECT_EQ(countLines(log, "Localization/Text/English line 3 has no key, skipped"), 1);
  EXPECT_EQ(countLines(log, "Localization/Text/English line 5 repeats the key \"twice\""), 1);
  // The total rules out further messages beside the three checked above.
  EXPECT_EQ(countLines(log, "Localization:"), 3);
}

// --- Formats ---------------------------------------------------------------------------------

struct FormatCase {
  // Written into the table as the text of "key", so it passes through the parser before it is
  // formatted.
  const char* pattern;
  const char* expected;
};

class FormatTest : public LocalizationTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, FillsTheOnePlaceholderOrShowsTheTextAsItStands) {
  useOnlyResources(
      {{"Localization/Text/English.txt", std::string("key|") + GetParam().pattern + "\n"}});
  // The argument is 7 in every case, so a 7 in the expected text marks a filled placeholder.
  EXPECT_EQ(LocalizationManager::Instance()->getLocalizeStringFormat("key", 7),
            GetParam().expected);
}

// Doubled braces stand for literal ones, so "{{0}} is {0}" gives "{0} is 7". The index is read as
// a number, which makes "{00}" the same as "{0}". One bad placeholder leaves the whole text
// unfilled: "{x} {0}" keeps its valid {0} as well. In "line^{0" the caret is already a line break
// when formatting fails, so the break stays in the result.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTest,
    ::testing::Values(FormatCase{"LEVEL {0}", "LEVEL 7"}, FormatCase{"{0}s", "7s"},
                      FormatCase{"{0} of {0}", "7 of 7"},
                      FormatCase{"no placeholder", "no placeholder"},
                      FormatCase{"{{0}} is {0}", "{0} is 7"}, FormatCase{"{00}", "7"},
                      // Broken ones: shown exactly as written.
                      FormatCase{"LEVEL {1}", "LEVEL {1}"}, FormatCase{"LEVEL {0", "LEVEL {0"},
                      FormatCase{"LEVEL 0}", "LEVEL 0}"}, FormatCase{"LEVEL {}", "LEVEL {}"},
                      FormatCase{"{x} {0}", "{x} {0}"}, FormatCase{"{-0}", "{-0}"},
                      FormatCase{"line^{0", "line\n{0"}));

TEST_F(LocalizationTest, FormatTakesTextsAndNumbersAndAMissingKeyIsEmpty) {
  useOnlyResources({{"Localization/Text/English.txt", "LEVEL_dialog_title|LEVEL {0}\n"}});
  LocalizationManager* m = LocalizationManager::Instance();
  // The value may be a string, a literal or a number, and a number keeps its sign.
  EXPECT_EQ(m->getLocalizeStringFormat("LEVEL_dialog_title", std::string("12")), "LEVEL 12");
  EXPECT_EQ(m->getLocalizeStringFormat("LEVEL_dialog_title", "3"), "LEVEL 3");
  EXPECT_EQ(m->getLocalizeStringFormat("LEVEL_dialog_title", -1), "LEVEL -1");
  EXPECT_EQ(m->getLocalizeStringFormat("nothing", 1), "");
  EXPECT_EQ(m->getLocalizeString("nothing"), "");
}

TEST_F(LocalizationTest, ABrokenFormatIsReportedOncePerLoad) {
  // The level timer formats its text every frame.
  useOnlyResources({{"Localization/Text/English.txt", "time|{0s\n"},
                    {"Localization/Text/German.txt", "time|{0 s\n"}});
  LogCapture log;
  LocalizationManager* m = LocalizationManager::Instance();
  // Five calls fail on the same text, yet the count below allows a single message. The value of i
  // never shows, because the broken text comes back as written.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(m->getLocalizeStringFormat("time", i), "{0s");
  EXPECT_EQ(countLines(log, "the English text of \"time\" is not a valid format"), 1)
      << log.joined();
  m->setLanguage("German");
  EXPECT_EQ(m->getLocalizeStringFormat("time", 1), "{0 s");
  // "time" was already reported for English. The broken German text still gets its own message
  // after the change of language.
  EXPECT_EQ(countLines(log, "the German text of \"time\" is not a valid format"), 1);
}

// --- Pictures --------------------------------------------------------------------------------

TEST_F(LocalizationTest, SpriteComesFromTheCurrentLanguagesFolder) {
  useOnlyResources({{"Localization/Text/English.txt", "k|v\n"}});
  // The two source pictures differ in width, 40 for the badge and 64 for the lock, so the width
  // tells which language's folder a sprite came from.
  copyResource("Sprites/UI/badge.png", "Localization/Image/English/title.png");
  copyResource("Sprites/UI/lock.png", "Localization/Image/German/title.png");
  LocalizationManager* m = LocalizationManager::Instance();
  auto english = m->getLocalizeSprite("title");
  ASSERT_TRUE(english);
  EXPECT_EQ(english->rect.width, 40);
  m->setLanguage("German");
  auto german = m->getLocalizeSprite("title");
  ASSERT_TRUE(german);
  EXPECT_EQ(german->rect.width, 64);
  LogCapture log;
  // A name without a picture gives an empty reference, which callers have to check before use.
  EXPECT_FALSE(m->getLocalizeSprite("missing"));
}
