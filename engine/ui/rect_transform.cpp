/*
 * Works out a UI element's size and pivot place from its parent's rectangle, and edits the fields
 * behind them. layoutIn stores size_ and reference_, which rect() and the corners build on until
 * the next pass. The edge setters change only sizeDelta and anchoredPosition, so the rectangle
 * follows at the next layoutIn.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

SPLASH_COMPONENT(RectTransform)
    .field("anchorMin", &RectTransform::anchorMin)
    .field("anchorMax", &RectTransform::anchorMax)
    .field("pivot", &RectTransform::pivot)
    .field("anchoredPosition", &RectTransform::anchoredPosition)
    .field("sizeDelta", &RectTransform::sizeDelta);

namespace {
Vec2 scale(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

Rect RectTransform::rect() const {
  return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition - scale(sizeDelta, pivot);
}

// The upper-right edge stays put: with pivot 0.5, sizeDelta 100 and position 0, moving the left
// edge from -50 to -30 gives sizeDelta 80 and position 10, so the right edge is still at 50.
void RectTransform::offsetMin(Vec2 value) {
  Vec2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += scale(offset, Vec2{1, 1} - pivot);
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition + scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::offsetMax(Vec2 value) {
  Vec2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += scale(offset, pivot);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  // The anchors' span is known only from the last layout: size = span + sizeDelta.
  int i = axis == Axis::Horizontal ? 0 : 1;
  float current = i == 0 ? size_.x : size_.y;
  float delta = i == 0 ? sizeDelta.x : sizeDelta.y;
  // Size 300 with delta -20 means a span of 320, so asking for 200 stores -120. size_ must change
  // too, or a second call before the next layout would derive a wrong span.
  float span = current - delta;
  if (i == 0) {
    sizeDelta.x = size - span;
    size_.x = size;
  } else {
    sizeDelta.y = size - span;
    size_.y = size;
  }
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  Transform& t = const_cast<RectTransform*>(this)->transform();
  return {t.transformPoint({r.x, r.y}), t.transformPoint({r.x, r.y + r.height}),
          t.transformPoint({r.x + r.width, r.y + r.height}),
          t.transformPoint({r.x + r.width, r.y})};
}

void RectTransform::layoutIn(Rect parent) {
  Vec2 pmin{parent.x, parent.y};
  Vec2 psize{parent.width, parent.height};
  Vec2 amin = pmin + scale(psize, anchorMin);
  Vec2 amax = pmin + scale(psize, anchorMax);
  // Anchors 0 and 1 in an 800-wide parent with delta -20 give 780; equal anchors leave sizeDelta
  // alone.
  size_ = (amax - amin) + sizeDelta;
  Vec2 reference = amin + scale(amax - amin, pivot);
  reference_ = reference;

  Transform& t = transform();
  Vec3 local = t.localPosition();
  // Someone moved the object since the last layout (a tween, a drag): keep that place.
  if (hasWritten_ && local.xy() != written_) anchoredPosition = local.xy() - reference;
  Vec2 place = reference + anchoredPosition;
  if (local.xy() != place) t.localPosition(Vec3(place, local.z));
  // Lets the next pass tell an outside move from its own write; with a stale value it would
  // overwrite a newly set anchoredPosition.
  written_ = place;
  hasWritten_ = true;
}

void RectTransform::setRootSize(Vec2 size) {
  size_ = size;
}

}  // namespace engine
