/*
 * Follows a skin from its choice in the gallery to the figure in a level, and the promoted skin
 * through the loading scene. The gallery stores the chosen id as a preference; the running figure
 * changes with it, and a level loaded later has to dress its new figure from the same id. Scenes
 * are loaded directly and given two frames before anything is read. The promotion test loads the
 * same scene twice, once on each side of the level count that starts the offer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/hint_helpter.hpp"
#include "core/man.hpp"
#include "core/pref_manager.hpp"
#include "economy/man_skin.hpp"
#include "economy/man_style_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "frontend/charactor_item.hpp"
#include "frontend/dialog_charactor.hpp"
#include "frontend/dialog_controller.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class SkinWorn : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Input::reset();
    // A static flag, so a value left by another test would otherwise reach this one.
    HintHelpter::reloadFromHintClick = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Input::reset();
  }

  // The sprites of every part of the level's figure, by part.
  static bool wears(const std::string& id) {
    Man* man = engine::findObjectOfType<Man>();
    if (!man) return false;
    int parts = 0;
    for (auto* skin : man->gameObject().getComponentsInChildren<ManSkin>()) {
      auto* renderer = skin->gameObject().getComponent<engine::SpriteRenderer>();
      if (!renderer || renderer->sprite != ManStyleManager::instance().getSkinSprite(skin->key, id))
        return false;
      ++parts;
    }
    // Asks for at least ten parts, so that a figure whose parts were not found cannot pass with
    // nothing compared.
    return parts >= 10;
  }
};

// Chosen in the gallery, worn in the next level; and changed while a level runs, the figure
// changes at once.
TEST_F(SkinWorn, TheSkinChosenInTheGalleryIsWornByTheNextLevelsFigure) {
  // Starts from the default look "0", which shows that the later match with "24" comes from the
  // change.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_2"));
  frames(2);
  ASSERT_TRUE(wears("0"));

  // The skin has to be owned before the gallery opens; then a tap on its cell means wearing it,
  // not unlocking it.
  PrefManager::unlockMan("24");
  auto* dialogs = DialogController::instance.get();
  ASSERT_TRUE(dialogs);
  dialogs->ShowDialog(DialogType::charactor, DialogShow::OVER_CURRENT, "click");
  frames(2);
  auto* gallery = dynamic_cast<DialogCharactor*>(dialogs->current.get());
  ASSERT_TRUE(gallery);
  CharactorItemBase* cell = nullptr;
  for (auto& child : gallery->parent->children())
    if (auto* item = child->getComponent<CharactorItemBase>(); item && item->manID == "24")
      cell = item;
  ASSERT_TRUE(cell);
  // Two results are checked: the stored id, which later levels use, and the figure already on
  // screen.
  cell->onClick();
  EXPECT_EQ(PrefManager::getManStyle(), "24");
  EXPECT_TRUE(wears("24")) << "the figure behind the gallery changed at once";

  // A new scene brings a new figure, so this match can only come from the stored choice.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("fall_3"));
  frames(2);
  EXPECT_TRUE(wears("24"));
  engine::Bitmap picture;
  ASSERT_TRUE(engine::Graphics::capture(picture));
  if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
    EXPECT_TRUE(picture.savePng(std::string(dir) + "/skin_worn_in_level.png"));
  }
}

// The loading scene makes the tunables' skin the promoted one, and starts the offer's three
// days once the player has passed the first offer level.
TEST_F(SkinWorn, TheLoadingSceneSwapsInThePromotedSkinAndStartsItsOffer) {
  // One level short of the start: the skin is swapped already, but the begin time stays 0, which
  // means no offer has begun.
  PrefManager::setLevelPassed(11);
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Splash"));
  frames(2);
  EXPECT_EQ(ManStyleManager::instance().getPromoteMan()->manID, "18");
  EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 0);
  EXPECT_FALSE(ManStyleManager::isHaveManPromote());

  PrefManager::setLevelPassed(12);
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Splash"));
  frames(2);
  EXPECT_EQ(ManStyleManager::instance().getPromoteMan()->manID, "18") << "a second call: no change";
  // Once "18" has taken its place, the formerly promoted "12" is an ordinary skin sold for coins.
  EXPECT_EQ(ManStyleManager::instance().getManByID("12")->unlockType, ManConfig::TYPE_COIN);
  EXPECT_NE(PrefManager::getManPromoteBeginTime(), 0);
  EXPECT_TRUE(ManStyleManager::isHaveManPromote());
}

}  // namespace
