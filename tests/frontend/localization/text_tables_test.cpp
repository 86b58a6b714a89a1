/*
 * Reads the game's own tables through LocalizationManager and holds them against the English one,
 * which serves as the reference for keys and placeholders. ShippedTablesTest::table() switches the
 * manager to a language and returns a copy of its texts, so two languages can be compared although
 * the manager holds one at a time. useOnlyResources is not called here, as it would hide the files
 * under test. The last test goes on to the finished strings, with numbers filled in and line
 * breaks made.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/level_manager.hpp"
#include "core/pref_manager.hpp"
#include "frontend/localization_manager.hpp"
#include "tests/frontend/localization/localization_fixture.hpp"

using testing_support::LogCapture;

// The tables the game ships: every language complete, consistent and really translated.
namespace {

const std::vector<std::string> kLanguages = {"English", "Portuguese",        "Spanish",  "German",
                                             "French",  "Russian",           "Japanese", "Korean",
                                             "Chinese", "ChineseTraditional"};

// Keys the code asks for by name (the rest come from the screens' LocalizationText keys).
const std::vector<std::string> kCodeKeys = {"LEVEL_dialog_title",
                                            "Level",
                                            "Day",
                                            "level_unlock_man_des",
                                            "video_unlock_man_des",
                                            "time",
                                            "HINT",
                                            "SKIP",
                                            "full"};
// Keys the code fills with a number.
const std::vector<std::string> kFormatKeys = {"LEVEL_dialog_title", "Day", "level_unlock_man_des",
                                              "video_unlock_man_des", "time"};

// "{0} of {0}" counts 2. It looks at the characters alone, so the literal "{{0}}" counts as 1 too,
// although formatting does not fill it.
std::size_t placeholders(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 1))
    ++n;
  return n;
}

}  // namespace

class ShippedTablesTest : public LocalizationTest {
 protected:
  // The table of one language, read the way the game reads it.
  std::unordered_map<std::string, std::string> table(const std::string& language) {
    LocalizationManager* m = LocalizationManager::Instance();
    m->setLanguage(language);
    // Returned by value: the next setLanguage() replaces the manager's map, and a reference to it
    // would then show the other language.
    return m->textLanguage;
  }
};

TEST_F(ShippedTablesTest, EveryTableReadsCleanlyWithTheSameKeysAsEnglish) {
  auto english = table("English");
  // The loops below run over the English keys and would pass without checking anything if that
  // table came out empty.
  ASSERT_GT(english.size(), 100u);
  for (const auto& language : kLanguages) {
    // Opened before the table is read, because messages about bad lines are written during the
    // load.
    LogCapture log;
    auto texts = table(language);
    EXPECT_FALSE(log.contains("Localization:")) << language << "\n" << log.joined();
    for (const auto& [key, text] : english) {
      auto it = texts.find(key);
      // Has to be an ASSERT, as the lines below read through the iterator and must not do so at
      // end().
      ASSERT_NE(it, texts.end()) << language << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << language << " " << key;
      EXPECT_EQ(placeholders(it->second), placeholders(text)) << language << " " << key;
      std::string filled;
      // Holds for plain labels as well as for those that get a number, so a stray brace in any
      // text fails here.
      EXPECT_TRUE(LocalizationManager::formatOne(it->second, "1", filled))
          << language << " " << key;
    }
    // All English keys were found above, so an equal count means that the two key sets are the
    // same.
    EXPECT_EQ(texts.size(), english.size()) << language << " has keys English lacks";
  }
}

TEST_F(ShippedTablesTest, TablesAreTranslationsNotCopies) {
  auto english = table("English");
  for (const auto& language : kLanguages) {
    if (language == "English") continue;
    auto texts = table(language);
    std::size_t same = 0;
    // A key missing from texts is added with an empty text, in this local copy only, and so counts
    // as different from a written English one.
    for (const auto& [key, text] : english)
      if (texts[key] == text) ++same;
    // A handful may stay alike ("OK", "{0}s", "LEVEL" in German); the bulk must not.
    EXPECT_LT(same * 10, english.size()) << language << ": " << same << " texts as in English";
  }
}

TEST_F(ShippedTablesTest, KeysTheCodeUsesAndEverySectionNameAreInEveryTable) {
  std::vector<std::string> needed = kCodeKeys;
  // The reset before and after keeps level data of other tests out of this one and this one's out
  // of theirs.
  LevelManager::resetForTests();
  // Without sections the loop would add no names and the test would check less than it promises.
  ASSERT_GT(LevelManager::getSectionCount(), 0);
  for (int i = 0; i < LevelManager::getSectionCount(); ++i)
    needed.push_back(LevelManager::getSection(i).name);
  LevelManager::resetForTests();

  for (const auto& language : kLanguages) {
    auto texts = table(language);
    for (const auto& key : needed)
      EXPECT_FALSE(texts[key].empty()) << language << " lacks " << key;
    // Exactly one: with none the number would be lost, with two it would appear twice.
    for (const auto& key : kFormatKeys)
      EXPECT_EQ(placeholders(texts[key]), 1u) << language << " " << key;
  }
}

TEST_F(ShippedTablesTest, NumbersAndLineBreaksReachTheScreen) {
  LocalizationManager* m = LocalizationManager::Instance();
  m->setLanguage("English");
  EXPECT_EQ(m->getLocalizeStringFormat("LEVEL_dialog_title", std::string("12")), "LEVEL 12");
  EXPECT_EQ(m->getLocalizeStringFormat("time", 5), "5s");
  EXPECT_EQ(m->getLocalizeString("section_soon_title"), "MORE LEVELS\nCOMING SOON");
  m->setLanguage("Japanese");
  // The placeholder's place belongs to the translation: in Japanese the number comes first.
  EXPECT_EQ(m->getLocalizeStringFormat("Day", 3), "3日目");
  m->setLanguage("Russian");
  EXPECT_EQ(m->getLocalizeStringFormat("LEVEL_dialog_title", std::string("7")), "УРОВЕНЬ 7");
  EXPECT_EQ(m->getLocalizeString("fall"), "Свободное падение");
}
