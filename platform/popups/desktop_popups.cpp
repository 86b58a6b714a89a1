/*
 * Shows alerts, a rating request and a waiting screen as canvases over the game. Show() builds the
 * objects and moves the request, with its callbacks, into a DesktopPopupView on the root; the
 * buttons, the shade and the back key then lead to press() or dismiss() on that view. Both close
 * the view first and then run the matching callback, and a closed view ignores further input, so
 * one popup gives one answer. A waiting screen has no answer and goes away through
 * HidePreloader().
 */
#include "platform/popups/desktop_popups.hpp"

#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/application.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "platform/overlay/overlay_kit.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Over the dialogs (100), the banner overlay (125) and the house ads (300).
constexpr int kPopupSortingOrder = 400;
// Above the popups, so a waiting screen covers an open alert.
constexpr int kPreloaderSortingOrder = 410;
constexpr Color kShade = {0.02f, 0.05f, 0.12f, 0.6f};
constexpr Color kInk = {0.16f, 0.2f, 0.32f, 1};
constexpr Color kWhite = overlay::kWhite;
constexpr Color kStar = {1, 0.82f, 0.2f, 1};
constexpr std::string_view kLog = "NativePopups";

using overlay::canvasRoot;
using overlay::centred;
using overlay::element;
using overlay::image;
using overlay::text;

// The shade (a tap on it dismisses) and the card with its title and message; answers the card.
GameObject& card(GameObject& root, DesktopPopupView& view, const std::string& title,
                 const std::string& message, float height) {
  GameObject& shade = element("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* shadeButton = shade.addComponent<engine::Button>();
  shadeButton->targetGraphic = image(shade, "", kShade);
  shadeButton->onClick.add(&view, &DesktopPopupView::dismiss);

  GameObject& frame = centred("Card", root, {0, 0}, {600, height});
  image(frame, "Sprites/UI/panel", kWhite, true);
  // The card takes its own taps, so only the shade beside it dismisses.
  frame.addComponent<engine::Button>();
  // Positions count from the card's centre: a height of 420 puts the top at 210, the header at 200
  // and the message at 60.
  float top = height / 2;
  if (!title.empty()) {
    GameObject& header = centred("Header", frame, {0, top - 10}, {460, 96});
    image(header, "Sprites/UI/panel_header", kWhite, true);
    text(centred("Title", header, {0, 4}, {440, 80}), title, 40, kWhite);
  }
  text(centred("Message", frame, {0, top - 150}, {520, 120}), message, 34, kInk);
  return frame;
}

void addButton(GameObject& row, DesktopPopupView& view, const std::string& name,
               const std::string& label, const std::string& sprite, Vec2 position, Vec2 size,
               std::size_t index) {
  GameObject& b = centred(name, row, position, size);
  auto* button = b.addComponent<engine::Button>();
  button->targetGraphic = image(b, sprite, kWhite, true);
  text(centred("Label", b, {0, 3}, {size.x - 16, size.y - 16}), label, 34, kWhite);
  // The handler holds a reference that can turn empty rather than a bare pointer, and the index
  // tells press() which button it was.
  button->onClick.add(engine::Delegate<void()>::bindCallable(
      &view, static_cast<int>(index), [view = engine::Ref<DesktopPopupView>(&view), index] {
        if (DesktopPopupView* v = view.get()) v->press(index);
      }));
}

void run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void DesktopPopups::Show(NativeAlert alert) {
  GameObject& root = canvasRoot("[Popups] Alert", kPopupSortingOrder);
  auto* view = root.addComponent<DesktopPopupView>();
  view->kind = DesktopPopupView::Kind::Alert;
  view->alert = std::move(alert);
  const auto& buttons = view->alert.buttons();
  GameObject& frame = card(root, *view, view->alert.title(), view->alert.message(), 420);
  GameObject& row = centred("Buttons", frame, {0, -110}, {560, 110});
  const char* sprites[] = {"Sprites/UI/button_red", "Sprites/UI/button_green",
                           "Sprites/UI/button_blue"};
  // A lone button is 260 wide, two are 240 each and three 170 each, which keeps these counts
  // within the row's 560.
  float width = buttons.size() <= 1 ? 260 : buttons.size() == 2 ? 240 : 170;
  float gap = buttons.size() == 3 ? 185 : 270;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Centres the buttons about 0: three with a gap of 185 stand at -185, 0 and 185, two with a
    // gap of 270 at -135 and 135.
    float x = (static_cast<float>(i) - (static_cast<float>(buttons.size()) - 1) / 2) * gap;
    const char* sprite = buttons.size() == 1 ? "Sprites/UI/button_green" : sprites[i];
    addButton(row, *view, "Button" + std::to_string(i + 1), buttons[i].label, sprite, {x, 0},
              {width, 100}, i);
  }
}

void DesktopPopups::Show(NativeRatePopup popup) {
  GameObject& root = canvasRoot("[Popups] Rate", kPopupSortingOrder);
  auto* view = root.addComponent<DesktopPopupView>();
  view->kind = DesktopPopupView::Kind::Rate;
  view->rate = std::move(popup);
  GameObject& frame = card(root, *view, view->rate.title, view->rate.message, 640);
  GameObject& stars = centred("Stars", frame, {0, 40}, {500, 90});
  // Five stars 96 apart run from -192 to 192. They are pictures without a handler; the answer
  // comes from the buttons below.
  for (int i = 0; i < 5; ++i)
    image(centred("Star" + std::to_string(i + 1), stars, {(i - 2) * 96.0f, 0}, {84, 84}),
          "Sprites/UI/star_on", kStar)
        ->preserveAspect = true;
  GameObject& row = centred("Buttons", frame, {0, -180}, {560, 220});
  // The indices 0, 1 and 2 are a contract with the switch in press() and the label order in
  // start().
  addButton(row, *view, "Rate", view->rate.rateLabel, "Sprites/UI/button_green", {0, 55}, {400, 96},
            0);
  addButton(row, *view, "Cancel", view->rate.declineLabel, "Sprites/UI/button_red", {-105, -55},
            {190, 90}, 1);
  addButton(row, *view, "Later", view->rate.remindLabel, "Sprites/UI/button_blue", {105, -55},
            {190, 90}, 2);
}

void DesktopPopups::ShowPreloader(const std::string& title, const std::string& message) {
  // An older waiting screen goes first, so a repeated call replaces it.
  HidePreloader();
  GameObject& root = canvasRoot("[Popups] Preloader", kPreloaderSortingOrder);
  auto* view = root.addComponent<DesktopPopupView>();
  view->kind = DesktopPopupView::Kind::Preloader;
  image(element("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", kShade);
  GameObject& frame = centred("Card", root, {0, 0}, {440, 300});
  image(frame, "Sprites/UI/panel", kWhite, true);
  text(centred("Title", frame, {0, 95}, {400, 60}), title, 34, kInk);
  GameObject& spin = centred("Spinner", frame, {0, -5}, {100, 100});
  image(spin, "Sprites/UI/spinner")->preserveAspect = true;
  view->spinner = &spin;
  text(centred("Message", frame, {0, -100}, {400, 50}), message, 26, kInk,
       engine::Text::FontStyle::Normal);
}

void DesktopPopups::HidePreloader() {
  // Alerts and rating popups share the view type, so the kind decides what is removed.
  for (auto* view : engine::findObjectsOfType<DesktopPopupView>())
    if (view->kind == DesktopPopupView::Kind::Preloader) engine::destroy(view->gameObject());
}

void DesktopPopupView::start() {
  if (kind == Kind::Preloader) return;
  // A configured answer presses the button for the player after a delay; without it the popup
  // waits for input.
  std::string answer = Settings::getString("popups.answer");
  if (answer.empty()) return;
  float delay = Settings::getFloat("popups.answer_after", 0.5f);
  after(
      delay,
      [this, answer] {
        // Tested before the labels, so a button labelled "dismiss" cannot be chosen this way.
        if (answer == "dismiss") return dismiss();
        if (kind == Kind::Alert) {
          const auto& buttons = alert.buttons();
          for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].label == answer) return press(i);
        } else {
          const std::string* labels[] = {&rate.rateLabel, &rate.declineLabel, &rate.remindLabel};
          for (std::size_t i = 0; i < 3; ++i)
            if (*labels[i] == answer) return press(i);
        }
        engine::Log::warning(kLog, "popups.answer \"" + answer + "\" is no button of the popup");
      },
      engine::TimeKind::Real);
}

void DesktopPopupView::update() {
  if (kind == Kind::Preloader) {
    // Unscaled time keeps the spinner turning when game time is slowed or stopped: -360 a second
    // is -90 for a frame of 0.25 s.
    if (auto* s = spinner.get()) s->transform().rotate(-360 * engine::Time::unscaledDeltaTime());
    return;
  }
  if (engine::Input::backKeyDown()) dismiss();
}

void DesktopPopupView::close() {
  // Set before the destroy, so a further press or dismiss does nothing even while the object is
  // still there.
  closed_ = true;
  engine::destroy(gameObject());
}

void DesktopPopupView::press(std::size_t index) {
  if (closed_ || kind == Kind::Preloader) return;
  // Closed before the callback, which may then show the next popup. The callbacks are still read
  // from this view afterwards, so destroy() must leave it alive until the call returns.
  close();
  if (kind == Kind::Alert) {
    if (index < alert.buttons().size()) run(alert.buttons()[index].onPress);
    return;
  }
  switch (index) {
    case 0:
      // The callback below runs even if the store page did not open.
      if (!engine::Application::openURL(rate.storeUrl))
        engine::Log::warning(kLog, "could not open the store page");
      run(rate.onRate);
      break;
    case 1:
      run(rate.onDecline);
      break;
    default:
      run(rate.onRemind);
      break;
  }
}

void DesktopPopupView::dismiss() {
  if (closed_ || kind == Kind::Preloader) return;
  close();
  run(kind == Kind::Alert ? alert.onDismiss() : rate.onDismiss);
}

}  // namespace platform
