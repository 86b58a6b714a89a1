/*
 * Moves a content rectangle under a view by changing its anchoredPosition. Drag and wheel input
 * set a target, offsetFor measures how far that target leaves the ends, and the movement type
 * decides how much of this is corrected. While a drag lasts, lateUpdate only measures velocity;
 * after release it uses that velocity for inertia and brings the content back to its ends.
 * beginDrag has to come first, since drag works from the start points it records.
 */
#include "engine/ui/scroll_rect.hpp"

#include <cmath>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

SPLASH_COMPONENT(ScrollRect)
    .field("content", &ScrollRect::content)
    .field("viewport", &ScrollRect::viewport)
    .field("horizontal", &ScrollRect::horizontal)
    .field("vertical", &ScrollRect::vertical)
    .field("movementType", &ScrollRect::movementType)
    .field("elasticity", &ScrollRect::elasticity)
    .field("inertia", &ScrollRect::inertia)
    .field("decelerationRate", &ScrollRect::decelerationRate)
    .field("scrollSensitivity", &ScrollRect::scrollSensitivity);

namespace {

// How far content pulled past its end follows the finger: less the farther it goes.
float rubber(float overStretch, float viewSize) {
  // For a 400-pixel view, a pull of 100 shows as about 48: 1 - 1 / 1.1375 is 0.121, times 400. The
  // result keeps the pull's sign and stays below the view size however far the finger goes.
  if (viewSize <= 0) return 0;
  float s = std::abs(overStretch);
  return (1 - 1 / (s * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::onAttached() {
  UiSystem::install();
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

void ScrollRect::extents(Vec2 delta, Rect& bounds, Rect& view) const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  view = v ? v->rect() : Rect{};
  if (!c || !v) {
    // Equal rectangles make offsetFor return zero and the normalized position 0, so callers need
    // no case of their own for missing content.
    bounds = view;
    return;
  }
  Rect r = c->rect();
  // For a direct child the place comes from the current anchoredPosition, so a change made since
  // the last layout counts at once. The world corners used otherwise follow the transform, which
  // the layout pass writes later.
  if (c->gameObject().parent() == &v->gameObject()) {
    Vec2 p = c->layoutPosition() + delta;
    bounds = {p.x + r.x, p.y + r.y, r.width, r.height};
    return;
  }
  // Inverted limits, so the first corner replaces all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 w : c->worldCorners()) {
    Vec2 l = v->transform().inverseTransformPoint(w) + delta;
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  bounds = {x0, y0, x1 - x0, y1 - y0};
}

// Returns the move that brings the content, already shifted by delta, back to its ends; zero on an
// axis that is switched off or in range. Content smaller than the view is held at the left and
// top. With a view from -200 to 200 and content from -150 to 850, the gap below gives y = -50.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Rect b, v;
  extents(delta, b, v);
  Vec2 off{};
  if (horizontal) {
    if (b.width <= v.width)
      off.x = v.x - b.x;
    else if (b.x > v.x)
      off.x = v.x - b.x;
    else if (b.x + b.width < v.x + v.width)
      off.x = (v.x + v.width) - (b.x + b.width);
  }
  if (vertical) {
    float btop = b.y + b.height, vtop = v.y + v.height;
    if (b.height <= v.height)
      off.y = vtop - btop;
    else if (btop < vtop)
      off.y = vtop - btop;
    else if (b.y > v.y)
      off.y = v.y - b.y;
  }
  return off;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  c->anchoredPosition = p;
}

void ScrollRect::beginDrag(Vec2 screenPoint) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  dragging_ = true;
  velocity_ = {};
  // Taken in the viewport's space, which does not move with the content, so the pointer's travel
  // is not disturbed by the scrolling it causes.
  pointerStart_ = UiSystem::screenToLocal(v->gameObject(), screenPoint);
  contentStart_ = c->anchoredPosition;
  previous_ = contentStart_;
}

void ScrollRect::drag(Vec2 screenPoint) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!dragging_ || !c || !v) return;
  Vec2 local = UiSystem::screenToLocal(v->gameObject(), screenPoint);
  // Counted from the start of the drag, not from the last event, so the rubber reduction is not
  // applied again to an already reduced position.
  Vec2 target = contentStart_ + (local - pointerStart_);
  Vec2 off = offsetFor(target - c->anchoredPosition);
  if (movementType == MovementType::Elastic) {
    Rect view = v->rect();
    // Adding off puts the content at its end, and subtracting the rubber value lets it out again
    // by the reduced amount: off -100 in a 400-pixel view ends about 48 past the end.
    if (off.x != 0) target.x -= rubber(off.x, view.width) - off.x;
    if (off.y != 0) target.y -= rubber(off.y, view.height) - off.y;
  } else if (movementType == MovementType::Clamped) {
    target += off;
  }
  setContentPosition(target);
}

void ScrollRect::endDrag(Vec2) {
  // velocity_ is kept, as lateUpdate carries on from it.
  dragging_ = false;
}

void ScrollRect::scrollBy(Vec2 wheel) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 target = c->anchoredPosition + Vec2{-wheel.x, -wheel.y} * scrollSensitivity;
  // The elastic type stops hard here too; the wheel does not pull content past its ends.
  if (movementType != MovementType::Unrestricted) target += offsetFor(target - c->anchoredPosition);
  setContentPosition(target);
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect b, v;
  extents({}, b, v);
  if (b.height <= v.height) return 0;
  return clamp01((v.y - b.y) / (b.height - v.height));
}

void ScrollRect::verticalNormalizedPosition(float value) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect b, v;
  extents({}, b, v);
  if (b.height <= v.height) return;
  // With the view's bottom at -200, its height 400 and content height 1000, value 0.25 wants the
  // content's bottom at -350.
  float wantBottom = v.y - clamp01(value) * (b.height - v.height);
  c->anchoredPosition.y += wantBottom - b.y;
}

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  // Before the first layout the extents are not known yet.
  if (!c || !v || !c->laidOut() || !v->laidOut()) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 pos = c->anchoredPosition;
  if (dragging_) {
    Vec2 now = (pos - previous_) / dt;
    // Blending evens out jerky pointer steps: at 60 frames a second each new speed counts for a
    // sixth, and from 0.1 seconds a frame it replaces the old one.
    velocity_ = Vec2::lerp(velocity_, now, std::min(1.0f, dt * 10));
    previous_ = pos;
    return;
  }
  Vec2 off = offsetFor({});
  if (movementType == MovementType::Clamped) {
    pos += off;
    if (off.x != 0) velocity_.x = 0;
    if (off.y != 0) velocity_.y = 0;
  } else if (movementType == MovementType::Elastic) {
    // The exponential makes the return take the same time at any frame rate. Elasticity 0.1 at 60
    // frames a second closes about 49% of the gap each frame; the floor of 0.01 keeps the division
    // valid at zero.
    float k = 1 - std::exp(-dt * 4 / std::max(elasticity, 0.01f));
    if (std::abs(off.x) > 0.01f) {
      pos.x += off.x * k;
      velocity_.x = 0;
    } else {
      pos.x += off.x;
    }
    if (std::abs(off.y) > 0.01f) {
      pos.y += off.y * k;
      velocity_.y = 0;
    } else {
      pos.y += off.y;
    }
  }
  if (inertia && velocity_ != Vec2{}) {
    // Raising the rate to dt makes the loss per second independent of the frame rate. Speeds under
    // one pixel a second become zero, which ends the otherwise endless slowing.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.length() < 1) velocity_ = {};
    pos += velocity_ * dt;
  } else {
    velocity_ = {};
  }
  setContentPosition(pos);
  previous_ = c->anchoredPosition;
}

}  // namespace engine
