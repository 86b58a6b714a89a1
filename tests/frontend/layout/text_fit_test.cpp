#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/game_controller.hpp"
#include "core/level_manager.hpp"
#include "economy/remote_config.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/net/reachability.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/screen.hpp"
#include "engine/system/application.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tree.hpp"
#include "frontend/dialog_controller.hpp"
#include "frontend/localization_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace engine;

constexpr float kButtonMargin = 12;

const char* const kLanguages[] = {"English", "Portuguese",        "Spanish",  "German",
                                  "French",  "Russian",           "Japanese", "Korean",
                                  "Chinese", "ChineseTraditional"};

std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

// A rectangle of a UI element on the screen (logical pixels, y down), from its corners.
Rect onScreen(const ui_tree::GraphicEntry& e, Rect local) {
  GameObject* root = ui_tree::rootCanvasObject(e.graphic->gameObject());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 c : {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y},
                 Vec2{local.x, local.y + local.height},
                 Vec2{local.x + local.width, local.y + local.height}}) {
    Vec2 d = ui_tree::worldToDevice(*root, e.graphic->transform().transformPoint(c));
    x0 = std::min(x0, d.x);
    y0 = std::min(y0, d.y);
    x1 = std::max(x1, d.x);
    y1 = std::max(y1, d.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

float overlap(Rect a, Rect b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A line break that falls inside a word: the last character of one line and the first of the
// next are neighbours in the text, with no space, line feed or ideograph between them.
bool breaksAWord(const std::string& text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      continue;
    }
    std::size_t found = text.find(lines[i], at);
    if (found == std::string::npos) return true;  // the line is not a piece of the text
    if (i > 0 && found == at && at > 0) {
      std::vector<char32_t> before = Fonts::decode(text.substr(0, at));
      std::vector<char32_t> after = Fonts::decode(lines[i]);
      char32_t a = before.back(), b = after.front();
      bool soft = a == ' ' || a == '\n' || Fonts::breaksAnywhere(a) || Fonts::breaksAnywhere(b);
      if (!soft) return true;
    }
    at = found + lines[i].size();
  }
  return false;
}

bool underScrollView(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<ScrollRect>() || p->getComponent<RectMask2D>()) return true;
  return false;
}

const Button* buttonOf(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* b = p->getComponent<Button>()) return b;
  return nullptr;
}

// Every shown text of every canvas: it fits its rectangle, keeps its words whole, stays on
// the screen, and no button of its own canvas drawn after it covers it.
std::vector<std::string> textFaults() {
  std::vector<std::string> faults;
  std::vector<ui_tree::GraphicEntry> drawn;
  std::vector<const Canvas*> canvasOf;  // a dialog over the HUD covers it on purpose
  for (Canvas* c : ui_tree::canvasesInOrder())
    for (auto& e : ui_tree::graphicsOf(*c)) {
      drawn.push_back(e);
      canvasOf.push_back(c);
    }
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto* t = dynamic_cast<Text*>(drawn[i].graphic);
    if (!t || t->text.empty() || drawn[i].alpha <= 0.01f || t->color.a <= 0.01f) continue;
    Rect r = t->rect();
    if (r.width <= 0 || r.height <= 0) continue;
    std::string where = pathOf(t->gameObject()) + " \"" + t->text + "\"";
    Text::Fit fit = t->fitIn(r);
    if (!fit.fits) {
      std::ostringstream s;
      s << where << ": " << fit.block.x << " x " << fit.block.y << " at size " << fit.size << " in "
        << r.width << " x " << r.height;
      faults.push_back(s.str());
    }
    if (breaksAWord(t->text, fit.lines)) faults.push_back(where + ": breaks a word");
    Vec2 f = anchorFractions(t->alignment);
    Rect block{r.x + (r.width - fit.block.x) * f.x, r.y + (r.height - fit.block.y) * f.y,
               fit.block.x, fit.block.y};
    Rect shown = onScreen(drawn[i], block);
    if (!underScrollView(t->gameObject()) &&
        (shown.x < -1 || shown.y < -1 || shown.x + shown.width > w + 1 ||
         shown.y + shown.height > h + 1))
      faults.push_back(where + ": runs off the screen");
    // A label inside its button leaves room to the button's rounded ends.
    if (const GameObject* parent = t->gameObject().parent()) {
      auto* pimg = parent->getComponent<Image>();
      if (parent->getComponent<Button>() && pimg) {
        Rect button{};
        for (const auto& e : drawn)
          if (e.graphic == pimg) button = onScreen(e, pimg->rect());
        float mid = shown.y + shown.height / 2;
        bool inside = mid > button.y && mid < button.y + button.height;
        if (inside && button.width > 0 &&
            (shown.x < button.x + kButtonMargin ||
             shown.x + shown.width > button.x + button.width - kButtonMargin))
          faults.push_back(where + ": edge to edge in its button");
      }
    }
    const Button* own = buttonOf(t->gameObject());
    for (std::size_t j = i + 1; j < drawn.size() && canvasOf[j] == canvasOf[i]; ++j) {
      auto* img = dynamic_cast<Image*>(drawn[j].graphic);
      if (!img || drawn[j].alpha <= 0.01f || img->color.a <= 0.01f) continue;
      const Button* other = img->gameObject().getComponent<Button>();
      if (!other || other == own) continue;
      float covered = overlap(shown, onScreen(drawn[j], img->rect()));
      if (covered > 0.25f * shown.width * shown.height)
        faults.push_back(where + ": under the button " + pathOf(other->gameObject()));
    }
  }
  return faults;
}

// Pictures drawn whole (not sliced) at much more than their pixels look blurry. Glows and
// other soft effects may stretch.
constexpr float kMostStretch = 1.6f;

std::vector<std::string> blurryPictures() {
  std::vector<std::string> faults;
  for (Canvas* c : ui_tree::canvasesInOrder())
    for (auto& e : ui_tree::graphicsOf(*c)) {
      auto* img = dynamic_cast<Image*>(e.graphic);
      if (!img || !img->sprite || img->type != Image::Type::Simple || e.alpha <= 0.01f) continue;
      const std::string& name = img->sprite->name;
      if (name == "glow" || name == "shine" || name == "white") continue;  // soft or flat
      Rect shown = onScreen(e, img->rect());
      Rect pixels = img->sprite->rect;
      if (shown.width > pixels.width * kMostStretch || shown.height > pixels.height * kMostStretch)
        faults.push_back(pathOf(img->gameObject()) + " " + img->sprite->name + ": " +
                         std::to_string(static_cast<int>(pixels.width)) + " x " +
                         std::to_string(static_cast<int>(pixels.height)) + " px shown at " +
                         std::to_string(static_cast<int>(shown.width)) + " x " +
                         std::to_string(static_cast<int>(shown.height)));
    }
  return faults;
}

class TextFit : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset();
    Audio::setDevice(std::make_unique<NullAudioDevice>());
    Application::setPersistentDataPath(::testing::TempDir() + "splash-text-fit");
    NetworkReachability::setOverride(Reachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override {
    EngineTest::TearDown();
    reset();
  }
  static void reset() {
    LevelManager::resetForTests();
    RemoteConfig::resetForTests();
    LocalizationManager::resetForTests();
    Application::setSystemLanguageOverride(std::nullopt);
    NetworkReachability::setOverride(std::nullopt);
    GameController::starCount = 3;
    Input::reset();
    Application::setPersistentDataPath({});
  }
  void check(const std::string& what, std::vector<std::string>& all) {
    for (const std::string& f : textFaults())
      all.push_back(what + ": " + f);
    for (const std::string& f : blurryPictures())
      all.push_back(what + ": blurry: " + f);
  }
};

// Every screen and dialog in each language: texts fit whole, on the screen and clear of the
// buttons over them, and no picture is blown up past its pixels.
TEST_F(TextFit, EveryScreenAndDialogInEveryLanguage) {
  std::vector<std::string> faults;
  for (const char* lan : kLanguages) {
    LocalizationManager::Instance()->setLanguage(lan);
    for (const char* scene : {"Home", "Section", "Level", "fall_1"}) {
      ASSERT_TRUE(SceneManager::loadSceneNow(scene)) << scene;
      frames(120);
      check(std::string(lan) + " " + scene, faults);
      if (GameObject* hint = GameObject::find("HUD/hint/txt")) {
        // The same button once a hint was used on the level: it offers to skip it.
        hint->getComponent<Text>()->text =
            LocalizationManager::Instance()->getLocalizeString("SKIP");
        frames(1);
        check(std::string(lan) + " " + scene + " skip", faults);
      }
    }
    // Every dialog over a level, as the level shows them.
    for (std::int32_t k = 0; k < kDialogTypeCount; ++k) {
      auto type = static_cast<DialogType>(k);
      ASSERT_TRUE(SceneManager::loadSceneNow("fall_1"));
      frames(2);
      DialogController* controller = DialogController::instance.get();
      ASSERT_NE(controller, nullptr);
      controller->ShowDialog(type, DialogShow::REPLACE_CURRENT, "");
      frames(120);
      check(std::string(lan) + " dialog " + std::string(dialogTypeName(type)), faults);
    }
  }
  std::string list;
  for (const std::string& f : faults)
    list += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " text faults:\n" << list;
}

}  // namespace
