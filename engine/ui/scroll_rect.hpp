#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when empty),
// with inertia after release and an elastic or hard stop at the ends. Runs in real time, so
// it scrolls while game time is stopped. The content is expected to be a direct child of
// the viewport; code may place it by setting content's anchoredPosition.
class ScrollRect : public Behaviour {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content = {};
  Ref<RectTransform> viewport = {};
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 30.0f;  // canvas pixels per wheel step

  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // 0 at the bottom (left) end, 1 at the top (right) end; 0 when the content fits.
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float value);

  // Pointer events from the UI module (screen points).
  void beginDrag(Vec2 screenPoint);
  void drag(Vec2 screenPoint);
  void endDrag(Vec2 screenPoint);
  void scrollBy(Vec2 wheel);

  void lateUpdate() override;

 protected:
  void onAttached() override;

 private:
  RectTransform* viewRect() const;
  // Content and view extents in the viewport's space, with the content moved by delta.
  void extents(Vec2 delta, Rect& contentBounds, Rect& view) const;
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 p);

  bool dragging_ = false;
  Vec2 pointerStart_ = {};
  Vec2 contentStart_ = {};
  Vec2 previous_ = {};
  Vec2 velocity_ = {};
};

}  // namespace engine
