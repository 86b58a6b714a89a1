/*
 * Builds simple UI from code, without a scene file. ShowUnhideableWindow() creates a canvas under
 * this object and fills it with rectangles from CreateRect(): a shade, a box and the message
 * inside it.
 */
#include "ads/ui_helper.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

SPLASH_COMPONENT(UIHelper);

engine::GameObject& UIHelper::CreateCanvas() {
  engine::GameObject& o = engine::createObject("UIHelperCanvas", &gameObject());
  auto* r = o.addComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the canvas over its whole parent.
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  // The canvas always covers the logical screen, which is its reference size.
  o.addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  return o;
}

// The rectangle is centred in its parent. A negative width or height stands for that of the
// screen: (-1, 300) is a full-width strip 300 high.
engine::GameObject& UIHelper::CreateRect(engine::GameObject& parent, int w, int h) {
  engine::GameObject& o = engine::createObject("Rect", &parent);
  auto* r = o.addComponent<engine::RectTransform>();
  r->anchorMin = {0.5f, 0.5f};
  r->anchorMax = {0.5f, 0.5f};
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {0, 0};
  r->sizeDelta = {static_cast<float>(w < 0 ? engine::Screen::width() : w),
                  static_cast<float>(h < 0 ? engine::Screen::height() : h)};
  return o;
}

// Made on first use and then shared. It is a single white pixel, so the image's colour alone
// decides how it looks.
engine::SpritePtr UIHelper::spriteZero() {
  if (!_sprZero) {
    auto bitmap = std::make_shared<engine::Bitmap>(1, 1);
    bitmap->fill({1, 1, 1, 1});
    _sprZero = engine::Sprite::fromImage(bitmap, "spriteZero", 40.0f);
  }
  return _sprZero;
}

// Each call adds another canvas, and the window gets no button or timer to close it.
void UIHelper::ShowUnhideableWindow(const std::string& message) {
  engine::GameObject& canvas = CreateCanvas();
  engine::GameObject& shade = CreateRect(canvas, -1, -1);
  shade.name("Shade");
  auto* shadeImage = shade.addComponent<engine::Image>();
  shadeImage->sprite = spriteZero();
  shadeImage->color = {0, 0, 0, 0.75f};
  engine::GameObject& box = CreateRect(canvas, 500, 300);
  box.name("Window");
  box.addComponent<engine::Image>()->color = {1, 1, 1, 1};
  engine::GameObject& label = CreateRect(box, 500, 300);
  label.name("Message");
  auto* text = label.addComponent<engine::Text>();
  text->text = message;
  text->fontSize = 40;
  text->color = {0, 0, 0, 1};
  text->alignment = engine::TextAnchor::MiddleCenter;
}
