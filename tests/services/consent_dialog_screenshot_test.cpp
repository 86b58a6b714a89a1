/*
 * Shows the desktop consent dialog over the logo scene in two languages and checks both its texts
 * and a few pixels of the captured picture. SetUp installs the audio device, the graphics and the
 * consent plugin before a scene is loaded; showIn then sets the language, loads the scene, runs
 * frames and captures. Texts are read from the dialog's object tree rather than from the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/text.hpp"
#include "platform/consent/consent_dialog.hpp"
#include "platform/consent/desktop_consent_plugin.hpp"
#include "platform/settings/settings.hpp"
#include "tests/services/services_fixture.hpp"

namespace {

// The desktop consent dialog over the logo screen, as the player first sees the game. With
// SPLASH_SCREENSHOT_DIR set the pictures are also written there, to be looked at.
class ConsentScreens : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Audio::setDevice(std::make_unique<engine::NullAudioDevice>());
    engine::Graphics::install();
    platform::ConsentPlugin::install(std::make_unique<platform::DesktopConsentPlugin>(dir_));
    platform::Settings::set("consent.ask_headless", true);
  }
  engine::Bitmap showIn(const std::string& language, const std::string& file) {
    // The language is set before the scene loads, so the dialog that appears during the following
    // frames is built with it.
    platform::Settings::set("consent.language", language);
    EXPECT_TRUE(engine::SceneManager::loadSceneNow("Logo"));
    frames(20);
    engine::Bitmap shot;
    EXPECT_TRUE(engine::Graphics::capture(shot));
    if (const char* dir = std::getenv("SPLASH_SCREENSHOT_DIR")) {
      EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + file));
    }
    return shot;
  }
  // The path is relative to the dialog object. A missing dialog or label gives a marker text
  // instead of a null access, so the failed comparison says which of the two was absent.
  std::string textOf(const std::string& path) {
    engine::GameObject* dialog = engine::GameObject::find(platform::ConsentDialog::kObjectName);
    if (!dialog) return "(no dialog)";
    engine::GameObject* o = dialog->findChild(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text)";
  }
};

TEST_F(ConsentScreens, TheDialogCoversTheLogoAndSpeaksThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* file;
    const char* title;
    const char* accept;
  };
  for (Case c : {Case{"English", "consent_english.png", "YOUR PRIVACY", "ACCEPT"},
                 Case{"German", "consent_german.png", "DEINE PRIVATSPHÄRE", "ZUSTIMMEN"}}) {
    engine::Bitmap shot = showIn(c.language, c.file);
    EXPECT_EQ(textOf("Panel/Header/Title"), c.title) << c.language;
    EXPECT_EQ(textOf("Panel/Accept/Label"), c.accept) << c.language;
    const int w = shot.width(), h = shot.height();
    auto sum = [](engine::Color p) { return p.r + p.g + p.b; };
    // The sum of three channels below 0.6 means an average below 0.2, so dark. The point lies 8
    // pixels from the edge, outside the panel.
    EXPECT_LT(sum(shot.pixel(8, h / 2)), 0.6f) << "the shade over the logo";
    // The panel is probed at five eighths of the height, in the middle of the width; a sum above
    // 1.5 means an average above 0.5 per channel.
    EXPECT_GT(sum(shot.pixel(w / 2, h / 2 + h / 8)), 1.5f) << "the light panel";
    // The answer ends the dialog; the next language starts from a fresh engine.
    engine::GameObject* dialog = engine::GameObject::find(platform::ConsentDialog::kObjectName);
    ASSERT_NE(dialog, nullptr);
    engine::destroy(*dialog);
    // Calling the pair by hand gives the second language a fresh fixture. The order matters: the
    // test framework calls TearDown once more at the end, which matches this last SetUp.
    TearDown();
    SetUp();
  }
}

}  // namespace
