/*
 * Makes the small UI pieces that other screens are assembled from. canvasRoot() gives the top
 * object, element() and centred() add placed children below it, and image() and text() attach
 * something visible to an object. No state is held here: callers get engine objects back and
 * connect behaviour to them.
 */
#include "platform/overlay/overlay_kit.hpp"

#include "engine/object/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace platform::overlay {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// With both anchors at one point the size is the element's own; anchors at opposite corners with a
// zero size fill the parent.
GameObject& element(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 position, Vec2 size) {
  GameObject& o = engine::createObject(name, &parent);
  auto* r = o.addComponent<engine::RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return o;
}

GameObject& centred(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
  return element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Image* image(GameObject& o, const std::string& sprite, Color color, bool sliced) {
  auto* img = o.addComponent<engine::Image>();
  // An empty name loads nothing and leaves a plain coloured rectangle.
  if (!sprite.empty()) img->sprite = engine::Resources::load<engine::Sprite>(sprite);
  img->color = color;
  if (sliced) img->type = engine::Image::Type::Sliced;
  return img;
}

engine::Text* text(GameObject& o, const std::string& value, int size, Color color,
                   engine::Text::FontStyle style) {
  auto* t = o.addComponent<engine::Text>();
  t->text = value;
  t->fontSize = size;
  t->color = color;
  t->fontStyle = style;
  t->alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

GameObject& canvasRoot(const std::string& name, int sortingOrder) {
  GameObject& root = engine::createObject(name);
  // Kept across scene loads, so whoever makes a root has to destroy it.
  engine::SceneManager::dontDestroyOnLoad(root);
  auto* r = root.addComponent<engine::RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  root.addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return root;
}

}  // namespace platform::overlay
