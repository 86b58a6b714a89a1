/*
 * Puts LocalizationText and LocalizationImage on objects and checks what the Text or Image beside
 * them shows. The component takes its key when the object comes alive, and again asks the manager
 * for the content when the language changes, so tests switch the language through
 * LocalizationManager and then read the element. English is stored at the start of the tests so
 * that the desktop's locale does not decide the first content.
 */
#include <gtest/gtest.h>

#include "core/pref_manager.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frontend/localization_image.hpp"
#include "frontend/localization_manager.hpp"
#include "frontend/localization_text.hpp"
#include "tests/frontend/localization/localization_fixture.hpp"

namespace {

// A label as a scene sets it up: the fields are in place before the object comes alive.
template <class T, class Element>
std::pair<Element*, T*> makeLocalized(const std::string& key) {
  engine::GameObject& o = engine::createObject("Label");
  // Added to an active object, the component would come alive before its key is set below.
  // Switching the object on last lets it start with the key in place.
  o.setActive(false);
  o.addComponent<engine::RectTransform>();
  auto* element = o.addComponent<Element>();
  auto* localized = o.addComponent<T>();
  localized->key = key;
  o.setActive(true);
  return {element, localized};
}

}  // namespace

TEST_F(LocalizationTest, TextShowsItsKeyAndFollowsLanguageChanges) {
  PrefManager::setLocalization("English");
  auto [text, localized] = makeLocalized<LocalizationText, engine::Text>("btn_play");
  EXPECT_EQ(text->text, "PLAY");
  // No frame runs between the change and the check: the label must be up to date when
  // setLanguage() returns.
  LocalizationManager::Instance()->setLanguage("Korean");
  EXPECT_EQ(text->text, "플레이");
  LocalizationManager::Instance()->changeLanguage();
  // Chinese follows Korean in the manager's order.
  EXPECT_EQ(text->text, "开始");
}

TEST_F(LocalizationTest, TextWithAnUnknownKeyIsEmpty) {
  PrefManager::setLocalization("English");
  auto [text, localized] = makeLocalized<LocalizationText, engine::Text>("no_such_key");
  EXPECT_EQ(text->text, "");
}

TEST_F(LocalizationTest, DestroyedTextsLeaveTheLanguageList) {
  PrefManager::setLocalization("English");
  auto [text, localized] = makeLocalized<LocalizationText, engine::Text>("HINT");
  LocalizationManager* m = LocalizationManager::Instance();
  // One label makes one listener; a second entry would mean that it had registered twice.
  ASSERT_EQ(m->onLanguageChanged.size(), 1u);
  engine::destroy(text->gameObject());
  // The list is checked after a frame, which gives destroy() time to take effect.
  frames(1);
  EXPECT_EQ(m->onLanguageChanged.size(), 0u);
  m->setLanguage("French");  // nothing left to call
}

TEST_F(LocalizationTest, ObjectWithoutATextElementIsLeftAlone) {
  PrefManager::setLocalization("English");
  testing_support::LogCapture log;
  engine::GameObject& o = engine::createObject("Bare");
  // This object is active from the start, so the component is already there when it gets its key.
  // The language change then makes it look for a text element that does not exist.
  o.addComponent<LocalizationText>()->key = "HINT";
  LocalizationManager::Instance()->setLanguage("German");
  frames(1);
  EXPECT_EQ(o.getComponent<engine::Text>(), nullptr) << "no text element is made for it";
  // rfind with position 0 matches at the start of a line only, so a line that merely mentions
  // "error" further on does not fail the test.
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

TEST_F(LocalizationTest, TextKeyComesFromTheSceneFile) {
  // Table and scene share one temporary root, since useOnlyResources hides the game's own files.
  // The key travels from the scene's JSON into the component, and the caret in its text has become
  // a line break by the time it is shown.
  useOnlyResources({{"Localization/Text/English.txt", "greeting|Hello^there\n"},
                    {"Scenes/l10n_probe.json",
                     R"({"objects": [{"name": "Label", "components": [
                         {"type": "RectTransform"}, {"type": "Text"},
                         {"type": "LocalizationText", "key": "greeting"}]}]})"}});
  PrefManager::setLocalization("English");
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("l10n_probe"));
  auto* text = engine::findObjectOfType<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Hello\nthere");
}

TEST_F(LocalizationTest, ImageTakesTheLanguagesPictureAtItsOwnSize) {
  useOnlyResources({{"Localization/Text/English.txt", "k|v\n"}});
  copyResource("Sprites/UI/badge.png", "Localization/Image/English/title.png");
  copyResource("Sprites/UI/lock.png", "Localization/Image/French/title.png");
  PrefManager::setLocalization("English");
  auto [image, localized] = makeLocalized<LocalizationImage, engine::Image>("title");
  ASSERT_TRUE(image->sprite);
  auto* rect = image->gameObject().getComponent<engine::RectTransform>();
  // Copied by value, because the language change below resizes the same rect.
  const engine::Vec2 englishSize = rect->sizeDelta;
  EXPECT_GT(englishSize.x, 0);

  LocalizationManager::Instance()->setLanguage("French");
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect.width, 64);
  // The French picture is 64 wide against 40 for the English one, so the rect must grow with it.
  EXPECT_GT(rect->sizeDelta.x, englishSize.x);

  // A language without the picture leaves the image without a sprite.
  LocalizationManager::Instance()->setLanguage("Russian");
  EXPECT_FALSE(image->sprite);
}
