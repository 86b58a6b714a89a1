/*
 * Builds the purchase sheet out of engine UI objects and hands back references to it. show()
 * creates a root with its own canvas, lays a shade and a sheet under it, and fills the sheet from
 * top to bottom with the help of fill(), label() and button(). No click handlers are attached
 * here: the caller wires up buy and cancel in the returned struct and calls close() when the
 * purchase is decided.
 */
#include "platform/purchasing/store_overlay.hpp"

#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "platform/overlay/overlay_kit.hpp"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Over the game's dialogs (100), its banner (125) and the house ads (300): the store's sheet is
// the operating system's, above everything the game draws.
constexpr int kSortingOrder = 400;
// An alpha of 0.55 lets 45% of the game's picture through, so the game stays visible but dimmed.
constexpr Color kShade = {0, 0, 0, 0.55f};
constexpr Color kSheet = {0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk = {0.13f, 0.13f, 0.16f, 1};
constexpr Color kMuted = {0.42f, 0.43f, 0.48f, 1};
constexpr Color kStoreGreen = {0.05f, 0.52f, 0.33f, 1};
constexpr Color kCancelGrey = {0.86f, 0.87f, 0.9f, 1};
constexpr Color kWhite = {1, 1, 1, 1};

using overlay::element;

// Returns the image so that button() can use it as its target graphic; the other callers ignore
// the result.
engine::Image* fill(GameObject& o, Color color) {
  auto* img = o.addComponent<engine::Image>();
  img->color = color;
  return img;
}

void label(GameObject& o, const std::string& value, int size, Color color,
           engine::Text::FontStyle style = engine::Text::FontStyle::Normal,
           engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
  auto* t = o.addComponent<engine::Text>();
  t->text = value;
  t->fontSize = size;
  t->color = color;
  t->fontStyle = style;
  t->alignment = anchor;
}

engine::Button* button(GameObject& sheet, const std::string& name, Vec2 position,
                       const std::string& caption, Color color, Color ink) {
  // Anchored to the middle of the sheet's lower edge, so positions count from there: x to either
  // side, y upwards.
  GameObject& o = element(name, sheet, {0.5f, 0}, {0.5f, 0}, position, {300, 96});
  auto* b = o.addComponent<engine::Button>();
  b->targetGraphic = fill(o, color);
  // Anchors from corner to corner with zero extra size make the caption as large as the button, so
  // centring the text centres it on the button.
  label(element("Label", o, {0, 0}, {1, 1}, {0, 0}, {0, 0}), caption, 36, ink,
        engine::Text::FontStyle::Bold, engine::TextAnchor::MiddleCenter);
  return b;
}

}  // namespace

StoreOverlay StoreOverlay::show(const std::string& title, const std::string& price) {
  StoreOverlay overlay;
  GameObject& root = engine::createObject(kObjectName);
  // Keeps the sheet alive if the game loads another scene while the player is still deciding.
  engine::SceneManager::dontDestroyOnLoad(root);
  auto* r = root.addComponent<engine::RectTransform>();
  // Stretched anchors with no size of its own make the root follow the size of the screen.
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  root.addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  overlay.root = &root;

  fill(element("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}), kShade);
  // A sheet across the bottom of the screen, as a phone's billing sheet is.
  GameObject& sheet = element("Sheet", root, {0, 0}, {1, 0}, {0, 250}, {0, 500});
  fill(sheet, kSheet);
  // These rows hang from the sheet's upper edge, so y runs downwards as a negative number. With
  // anchors spread over the full width, a size of -80 means the sheet's width less 80.
  label(element("Store", sheet, {0, 1}, {1, 1}, {0, -50}, {-80, 50}), "Desktop Store", 28, kMuted);
  fill(element("Rule", sheet, {0, 1}, {1, 1}, {0, -90}, {-80, 2}), kCancelGrey);
  label(element("Product", sheet, {0, 1}, {1, 1}, {-80, -150}, {-240, 70}), title, 40, kInk,
        engine::Text::FontStyle::Bold);
  label(element("Price", sheet, {1, 1}, {1, 1}, {-140, -150}, {200, 70}), price, 40, kInk,
        engine::Text::FontStyle::Bold, engine::TextAnchor::MiddleRight);
  label(element("Terms", sheet, {0, 1}, {1, 1}, {0, -230}, {-80, 60}),
        "Test purchase: nothing is charged.", 24, kMuted);
  // The centres lie 330 apart and each button is 300 wide, which leaves a gap of 30 between them.
  overlay.cancel = button(sheet, "Cancel", {-165, 100}, "Cancel", kCancelGrey, kInk);
  overlay.buy = button(sheet, "Buy", {165, 100}, "Buy", kStoreGreen, kWhite);
  return overlay;
}

void StoreOverlay::close() {
  // The buttons sit below the root and go with it. The references are then cleared, so a second
  // close() finds no root and destroys nothing.
  if (root) engine::destroy(*root);
  root.reset();
  buy.reset();
  cancel.reset();
}

}  // namespace platform
