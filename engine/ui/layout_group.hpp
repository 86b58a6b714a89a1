#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

class RectTransform;
class ContentSizeFitter;

// Space kept free inside a layout group's rectangle, in canvas pixels.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};
// Horizontal (0 left .. 1 right) and vertical (0 bottom .. 1 top) fractions of an anchor.
Vec2 anchorFractions(TextAnchor anchor);

// Places the active children of its object; the children keep their sizes unless the group
// controls them. Children are anchored at the group's top-left.
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding = {};
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void arrange(RectTransform& self) = 0;
  // The size the children need, for a ContentSizeFitter.
  virtual Vec2 preferredSize(RectTransform& self) = 0;
  void fit(RectTransform& self, const ContentSizeFitter& fitter);

 protected:
  void onAttached() override;
  static void place(RectTransform& child, Vec2 topLeft);
};

// Children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;  // children take the group's inner width

  void arrange(RectTransform& self) override;
  Vec2 preferredSize(RectTransform& self) override;
};

// Children left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlHeight = false;

  void arrange(RectTransform& self) override;
  Vec2 preferredSize(RectTransform& self) override;
};

// Children in rows of equal cells, left to right then top to bottom.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vec2 cellSize = {100, 100};
  Vec2 spacing = {};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  int columns(RectTransform& self, int childCount) const;
  void arrange(RectTransform& self) override;
  Vec2 preferredSize(RectTransform& self) override;
};

// Sizes its object to what its layout group needs (the scroll view's content).
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
