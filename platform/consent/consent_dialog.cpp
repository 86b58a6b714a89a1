/*
 * Builds the question about ads and analytics as a canvas of engine objects and reports the
 * player's choice through a callback. show() hangs a state component on the root, lays out shade,
 * panel, two purpose rows and two buttons, then binds the clicks to that state. A switch flips its
 * flag and redraws through refresh(); Accept and Refuse both end in finish(), which destroys the
 * root and calls back.
 */
#include "platform/consent/consent_dialog.hpp"

#include "engine/object/object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/overlay/overlay_kit.hpp"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the house-ad cards (300): nothing may hide the question.
constexpr int kSortingOrder = 400;
constexpr Color kShade = {0.02f, 0.05f, 0.12f, 0.88f};
constexpr Color kInk = {0.16f, 0.2f, 0.32f, 1};
constexpr Color kSoftInk = {0.3f, 0.34f, 0.46f, 1};
constexpr Color kWhite = {1, 1, 1, 1};

using overlay::centred;

engine::Image* image(GameObject& o, const std::string& sprite, Color color = kWhite) {
  auto* img = o.addComponent<engine::Image>();
  // Without a sprite the image stays a plain colour, as the shade uses it.
  if (!sprite.empty()) {
    img->sprite = engine::Resources::load<engine::Sprite>(sprite);
    img->type = engine::Image::Type::Sliced;
  }
  img->color = color;
  return img;
}

engine::Text* text(GameObject& o, const std::string& value, int size, Color color,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                   engine::Text::FontStyle style = engine::Text::FontStyle::Bold) {
  auto* t = o.addComponent<engine::Text>();
  t->text = value;
  t->fontSize = size;
  t->color = color;
  t->fontStyle = style;
  t->alignment = alignment;
  return t;
}

// The dialog's state: the two switches and the one answer it gives.
class ConsentDialogState : public engine::Behaviour {
 public:
  ConsentTexts texts = {};
  ConsentDialog::Answer answer = {};
  // The flags are the truth and the widgets follow them: refresh() has to run after each change.
  bool ads = true;
  bool analytics = true;
  engine::Ref<engine::Text> adsLabel = {};
  engine::Ref<engine::Text> analyticsLabel = {};
  engine::Ref<engine::Image> adsFace = {};
  engine::Ref<engine::Image> analyticsFace = {};

  void refresh() {
    // A label or face that no longer exists is skipped.
    auto show = [&](bool on, engine::Ref<engine::Text>& label, engine::Ref<engine::Image>& face) {
      if (auto* l = label.get()) l->text = on ? texts.on : texts.off;
      if (auto* f = face.get())
        f->sprite = engine::Resources::load<engine::Sprite>(on ? "Sprites/UI/button_green"
                                                               : "Sprites/UI/button_grey");
    };
    show(ads, adsLabel, adsFace);
    show(analytics, analyticsLabel, analyticsFace);
  }

  void finish(bool a, bool b) {
    // A second click before the object is gone must not answer twice.
    if (answered_) return;
    answered_ = true;
    // The callback is moved to a local first, because destroying the object may take this state
    // and its members along; the local can still be called last.
    auto done = std::move(answer);
    engine::destroy(gameObject());
    if (done) done(a, b);
  }

 private:
  bool answered_ = false;
};

engine::Button* button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& sprite, const std::string& label, int fontSize,
                       engine::Text** labelOut = nullptr, engine::Image** faceOut = nullptr) {
  GameObject& o = centred(name, parent, position, size);
  auto* face = image(o, sprite);
  // The label is inset in the face: a 130 by 70 switch holds a 114 by 60 text.
  auto* t = text(centred("Label", o, {0, 3}, {size.x - 16, size.y - 10}), label, fontSize, kWhite);
  auto* b = o.addComponent<engine::Button>();
  b->targetGraphic = face;
  // The switches ask for these pointers; Accept and Refuse leave them null.
  if (labelOut) *labelOut = t;
  if (faceOut) *faceOut = face;
  return b;
}

// One purpose: its name, why it is asked, and its switch.
void purposeRow(GameObject& panel, const std::string& name, float y, const std::string& title,
                const std::string& why, engine::Text** label, engine::Image** face,
                engine::Button** toggle) {
  text(centred(name + "Title", panel, {-80, y + 34}, {420, 44}), title, 30, kInk,
       engine::TextAnchor::MiddleLeft);
  text(centred(name + "Why", panel, {-80, y - 22}, {420, 76}), why, 20, kSoftInk,
       engine::TextAnchor::UpperLeft, engine::Text::FontStyle::Normal);
  *toggle =
      button(panel, name, {210, y + 6}, {130, 70}, "Sprites/UI/button_green", "", 28, label, face);
}

}  // namespace

engine::GameObject& ConsentDialog::show(const ConsentTexts& texts, Answer answer) {
  GameObject& root = engine::createObject(kObjectName);
  engine::SceneManager::dontDestroyOnLoad(root);
  auto* rt = root.addComponent<engine::RectTransform>();
  // Anchors at the parent's opposite corners with no extra size stretch the root over the whole
  // screen.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root.addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto* state = root.addComponent<ConsentDialogState>();
  state->texts = texts;
  state->answer = std::move(answer);

  GameObject& shade = engine::createObject("Shade", &root);
  auto* sr = shade.addComponent<engine::RectTransform>();
  sr->anchorMin = {0, 0};
  sr->anchorMax = {1, 1};
  sr->sizeDelta = {0, 0};
  image(shade, "", kShade);

  GameObject& panel = centred("Panel", root, {0, 0}, {620, 980});
  image(panel, "Sprites/UI/panel");
  GameObject& header = centred("Header", panel, {0, 456}, {480, 96});
  image(header, "Sprites/UI/panel_header");
  text(centred("Title", header, {0, 4}, {460, 80}), texts.title, 32, kWhite);

  text(centred("Body", panel, {0, 250}, {540, 260}), texts.body, 22, kInk,
       engine::TextAnchor::UpperLeft, engine::Text::FontStyle::Normal);

  // Both rows write to the same two pointers, so the ads pair must be copied into the state before
  // the analytics row overwrites it.
  engine::Text* label = nullptr;
  engine::Image* face = nullptr;
  engine::Button* adsToggle = nullptr;
  // The row's height places its three parts: 40 puts the title at 74, the reason at 18 and the
  // switch at 46.
  purposeRow(panel, "Ads", 40, texts.ads, texts.adsWhy, &label, &face, &adsToggle);
  state->adsLabel = label;
  state->adsFace = face;
  engine::Button* analyticsToggle = nullptr;
  purposeRow(panel, "Analytics", -130, texts.analytics, texts.analyticsWhy, &label, &face,
             &analyticsToggle);
  state->analyticsLabel = label;
  state->analyticsFace = face;

  engine::Button* accept =
      button(panel, "Accept", {0, -290}, {360, 100}, "Sprites/UI/button_green", texts.accept, 38);
  engine::Button* refuse =
      button(panel, "Refuse", {0, -400}, {360, 84}, "Sprites/UI/button_grey", texts.refuse, 32);

  // The click handlers look the state up through this reference and do nothing if it is gone.
  engine::Ref<ConsentDialogState> self(state);
  using Click = engine::Delegate<void()>;
  adsToggle->onClick.add(Click::bindCallable(state, 1, [self] {
    if (auto* s = self.get()) {
      s->ads = !s->ads;
      s->refresh();
    }
  }));
  analyticsToggle->onClick.add(Click::bindCallable(state, 2, [self] {
    if (auto* s = self.get()) {
      s->analytics = !s->analytics;
      s->refresh();
    }
  }));
  // The flags are read at the click, so Accept reports the switches as last set; with both turned
  // off it gives the same answer as Refuse.
  accept->onClick.add(Click::bindCallable(state, 3, [self] {
    if (auto* s = self.get()) s->finish(s->ads, s->analytics);
  }));
  refuse->onClick.add(Click::bindCallable(state, 4, [self] {
    if (auto* s = self.get()) s->finish(false, false);
  }));
  // The switches were made with empty labels; this first refresh writes the on or off word and
  // picks the matching face.
  state->refresh();
  return root;
}

}  // namespace platform
