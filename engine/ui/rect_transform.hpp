#pragma once

#include <array>

#include "engine/math/vec.hpp"
#include "engine/object/component.hpp"

namespace engine {

// Rectangle layout of a UI element inside its parent's rectangle. Anchors are fractions of
// the parent's rectangle; sizeDelta is the size beyond the anchors' span; anchoredPosition
// moves the pivot from the point the anchors give. Units are canvas pixels, y up. The layout
// pass writes the object's local position; moving the object's transform by other means
// (tweens) moves anchoredPosition with it.
class RectTransform : public Component {
 public:
  Vec2 anchorMin = {0.5f, 0.5f};
  Vec2 anchorMax = {0.5f, 0.5f};
  Vec2 pivot = {0.5f, 0.5f};
  Vec2 anchoredPosition = {};
  Vec2 sizeDelta = {100, 100};

  // Rectangle in the element's own space (the pivot at the origin), as of the last layout.
  Rect rect() const;
  Vec2 size() const { return size_; }

  // Edges relative to the anchors: lower-left and upper-right.
  Vec2 offsetMin() const;
  void offsetMin(Vec2 value);
  Vec2 offsetMax() const;
  void offsetMax(Vec2 value);

  enum class Axis { Horizontal = 0, Vertical = 1 };
  void setSizeWithCurrentAnchors(Axis axis, float size);
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // Corners in world space (bottom-left, top-left, top-right, bottom-right).
  std::array<Vec2, 4> worldCorners() const;

  // Layout pass: place the element in the parent's rectangle (given in the parent's space).
  void layoutIn(Rect parentRect);
  // The canvas root is the whole screen, whatever its fields say.
  void setRootSize(Vec2 size);
  // Where the layout puts the pivot in the parent's space with the current anchoredPosition
  // (valid after the first layout), without waiting for the next layout pass.
  Vec2 layoutPosition() const { return reference_ + anchoredPosition; }
  // False until the first layout pass has placed the element.
  bool laidOut() const { return hasWritten_; }

 private:
  Vec2 size_ = {100, 100};
  Vec2 written_ = {};
  Vec2 reference_ = {};
  bool hasWritten_ = false;
};

}  // namespace engine
