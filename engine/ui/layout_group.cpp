/*
 * Places and sizes the children of vertical, horizontal and grid groups, and fits a group to its
 * content. Each arrange() works out where the children start and sets them down one by one through
 * place(), while preferredSize() adds up the room they need from their sizeDelta; fit() turns that
 * sum into the group's own size. Positions count from the group's top left corner with y going up,
 * so lower rows have smaller y.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

template <>
struct FieldCodec<RectOffset> {
  static bool read(const nlohmann::json& j, RectOffset& out, LoadContext&, std::string& error) {
    if (!j.is_array() || j.size() != 4) return error = "expected [left, right, top, bottom]", false;
    for (auto& v : j)
      if (!v.is_number()) return error = "expected [left, right, top, bottom]", false;
    // Written only after all four entries are checked, so a bad list leaves the padding as it was.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
  }
};

SPLASH_COMPONENT(VerticalLayoutGroup)
    .field("padding", &VerticalLayoutGroup::padding)
    .field("childAlignment", &VerticalLayoutGroup::childAlignment)
    .field("spacing", &VerticalLayoutGroup::spacing)
    .field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
SPLASH_COMPONENT(HorizontalLayoutGroup)
    .field("padding", &HorizontalLayoutGroup::padding)
    .field("childAlignment", &HorizontalLayoutGroup::childAlignment)
    .field("spacing", &HorizontalLayoutGroup::spacing)
    .field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
SPLASH_COMPONENT(GridLayoutGroup)
    .field("padding", &GridLayoutGroup::padding)
    .field("childAlignment", &GridLayoutGroup::childAlignment)
    .field("cellSize", &GridLayoutGroup::cellSize)
    .field("spacing", &GridLayoutGroup::spacing)
    .field("constraint", &GridLayoutGroup::constraint)
    .field("constraintCount", &GridLayoutGroup::constraintCount);
SPLASH_COMPONENT(ContentSizeFitter)
    .field("horizontalFit", &ContentSizeFitter::horizontalFit)
    .field("verticalFit", &ContentSizeFitter::verticalFit);

namespace {

// Children that are switched off, being destroyed or without a RectTransform take no room and
// leave no gap.
std::vector<RectTransform*> laidOutChildren(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (auto& c : self.gameObject().children())
    if (c->activeSelf() && !c->isDestroying())
      if (auto* rt = c->getComponent<RectTransform>()) out.push_back(rt);
  return out;
}

}  // namespace

// The values run row by row from the upper left: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so {1, 0.5}, the
// middle of the right side. A value out of range counts as upper left.
Vec2 anchorFractions(TextAnchor a) {
  int i = static_cast<int>(a);
  if (i < 0 || i > 8) i = 0;
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void LayoutGroup::onAttached() {
  UiSystem::install();
}

// Pins the child to the parent's top left corner, so its sizeDelta is its full size and must be
// set before this call. The pivot is then offset from the corner: a 100 x 40 child with a centred
// pivot at {10, -10} gets {60, -30}.
void LayoutGroup::place(RectTransform& child, Vec2 topLeft) {
  child.anchorMin = child.anchorMax = {0, 1};
  Vec2 s = child.sizeDelta;
  child.anchoredPosition = {topLeft.x + child.pivot.x * s.x, topLeft.y - (1 - child.pivot.y) * s.y};
}

void LayoutGroup::fit(RectTransform& self, const ContentSizeFitter& fitter) {
  if (!fitter.enabled()) return;
  Vec2 want = preferredSize(self);
  Vec2 span = self.size() - self.sizeDelta;  // what the anchors already give
  // sizeDelta is added to what the anchors span, so only the difference is stored: wanting 300
  // with a span of 200 gives 100.
  if (fitter.horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
    self.sizeDelta.x = want.x - span.x;
  if (fitter.verticalFit != ContentSizeFitter::FitMode::Unconstrained)
    self.sizeDelta.y = want.y - span.y;
}

void VerticalLayoutGroup::arrange(RectTransform& self) {
  auto children = laidOutChildren(self);
  float inner = self.size().x - padding.left - padding.right;
  float used = preferredSize(self).y;
  // Never negative: children that need more than the group has start at the top padding and run
  // out past the bottom.
  float extra = std::max(0.0f, self.size().y - used);
  Vec2 f = anchorFractions(childAlignment);
  // Free height is shared by the alignment: 60 spare with a middle alignment starts the column 30
  // lower.
  float y = -padding.top - extra * (1 - f.y);
  for (RectTransform* c : children) {
    if (childControlWidth) c->sizeDelta.x = inner;
    float x = padding.left + (inner - c->sizeDelta.x) * f.x;
    place(*c, {x, y});
    y -= c->sizeDelta.y + spacing;
  }
}

// Spacing counts between children only: three of height 40 with spacing 5 and padding 10 and 10
// need 150. With no children the padding remains.
Vec2 VerticalLayoutGroup::preferredSize(RectTransform& self) {
  auto children = laidOutChildren(self);
  float h = padding.top + padding.bottom, w = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    h += children[i]->sizeDelta.y + (i ? spacing : 0);
    w = std::max(w, children[i]->sizeDelta.x);
  }
  return {w + padding.left + padding.right, h};
}

void HorizontalLayoutGroup::arrange(RectTransform& self) {
  auto children = laidOutChildren(self);
  float inner = self.size().y - padding.top - padding.bottom;
  float used = preferredSize(self).x;
  float extra = std::max(0.0f, self.size().x - used);
  Vec2 f = anchorFractions(childAlignment);
  float x = padding.left + extra * f.x;
  for (RectTransform* c : children) {
    if (childControlHeight) c->sizeDelta.y = inner;
    // Across the row the free height goes above the child by 1 - f.y, as f.y is 1 at the top.
    float y = -padding.top - (inner - c->sizeDelta.y) * (1 - f.y);
    place(*c, {x, y});
    x += c->sizeDelta.x + spacing;
  }
}

Vec2 HorizontalLayoutGroup::preferredSize(RectTransform& self) {
  auto children = laidOutChildren(self);
  float w = padding.left + padding.right, h = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    w += children[i]->sizeDelta.x + (i ? spacing : 0);
    h = std::max(h, children[i]->sizeDelta.y);
  }
  return {w, h + padding.top + padding.bottom};
}

// The result is at least 1, since the callers divide by it.
int GridLayoutGroup::columns(RectTransform& self, int n) const {
  if (n <= 0) return 1;
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) return count;
  // Rounded up so that the rows are enough: 7 children in 3 rows need 3 columns.
  if (constraint == Constraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
  float inner = self.size().x - padding.left - padding.right;
  // One spacing is added to the width because the last column has none after it: 320 wide with
  // cells of 100 and spacing 10 gives 330 / 110 = 3.
  int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  // No more columns than children, so that alignment centres the cells in use and not empty ones.
  return std::clamp(fit, 1, n);
}

void GridLayoutGroup::arrange(RectTransform& self) {
  auto children = laidOutChildren(self);
  int n = static_cast<int>(children.size());
  int cols = columns(self, n);
  int rows = (n + cols - 1) / cols;
  float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  float usedH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  Vec2 f = anchorFractions(childAlignment);
  // The grid is aligned as one block; a last row that is not full still begins at the first
  // column.
  float x0 =
      padding.left + std::max(0.0f, self.size().x - padding.left - padding.right - usedW) * f.x;
  float y0 = -padding.top -
             std::max(0.0f, self.size().y - padding.top - padding.bottom - usedH) * (1 - f.y);
  for (int i = 0; i < n; ++i) {
    RectTransform* c = children[static_cast<std::size_t>(i)];
    // The cell size replaces the child's own, and place() reads it just below.
    c->sizeDelta = cellSize;
    int col = i % cols, row = i / cols;
    place(*c, {x0 + col * (cellSize.x + spacing.x), y0 - row * (cellSize.y + spacing.y)});
  }
}

Vec2 GridLayoutGroup::preferredSize(RectTransform& self) {
  int n = static_cast<int>(laidOutChildren(self).size());
  int cols = columns(self, n);
  // An empty grid has no rows but still one column or more, so it keeps a cell's width and only
  // the padding as height.
  int rows = n > 0 ? (n + cols - 1) / cols : 0;
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace engine
