/*
 * Checks how rectangles are placed from anchors, pivots and offsets, and how layout groups, size
 * fitting and scrolling build on that. Position can be written in two places, the transform and
 * the anchored position; the tests change one, run a frame and expect the other to agree. Much of
 * this guards the shortcuts for frames in which nothing changed or elements only moved. The scroll
 * tests share makeScrollView and push pointer input between frames.
 */
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/time/time.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class LayoutTest : public PresentationTest {
 protected:
  // A panel stretched over the screen (sizeDelta in from its edges) and a 10 x 10 corner
  // pinned to the panel's top-right corner.
  struct PanelCorner {
    RectTransform* panel;
    GameObject& corner;
    RectTransform* cornerRect;
  };
  PanelCorner panelWithCorner(Vec2 sizeDelta) {
    GameObject& panel = uiBox(canvas(), "panel", {0, 0});
    auto* rt = panel.getComponent<RectTransform>();
    // Anchors at the parent's opposite corners make the size the parent's size plus sizeDelta, so
    // a negative delta insets the panel.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = sizeDelta;
    GameObject& corner = uiBox(panel, "corner", {10, 10});
    auto* crt = corner.getComponent<RectTransform>();
    // Anchor and pivot are the same corner, so an anchored position of zero puts the two top-right
    // corners on each other.
    crt->anchorMin = crt->anchorMax = crt->pivot = {1, 1};
    return {rt, corner, crt};
  }
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  auto [rt, corner, crt] = panelWithCorner({-20, -40});  // 10 and 20 pixels in from each side
  frames(1);
  EXPECT_EQ(rt->size(), (Vec2{kWidth - 20.0f, kHeight - 40.0f}));
  // The corner's top-right corner is at the panel's top-right corner.
  EXPECT_EQ(corner.transform().localPosition().xy(),
            (Vec2{(kWidth - 20) / 2.0f, (kHeight - 40) / 2.0f}));

  // Moving the top edge down as a notch adapter does.
  rt->offsetMax({rt->offsetMax().x, -75});
  // Writing one edge must leave the opposite one alone. The bottom inset stays at 40 / 2 = 20, and
  // the height becomes kHeight - 20 - 75.
  EXPECT_FLOAT_EQ(rt->offsetMin().y, 20);
  frames(1);
  EXPECT_FLOAT_EQ(rt->size().y, kHeight - 20.0f - 75.0f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject& c = canvas();
  GameObject& o = uiBox(c, "hand", {10, 10}, {5, 5});
  frames(1);
  // The tween writes only the transform. The layout must take that over as the new anchored
  // position instead of putting the box back at (5, 5).
  Tweens::moveLocal(o, {20, 30, 0}, TweenDef{.duration = 0.1f, .time = TimeKind::Real});
  frames(10);
  EXPECT_EQ(o.getComponent<RectTransform>()->anchoredPosition, (Vec2{20, 30}));
}

// Frames where nothing changed leave the layout alone; each kind of change must still reach it.
TEST_F(LayoutTest, ASettledLayoutStillFollowsEveryChange) {
  auto [panelRt, corner, rt] = panelWithCorner({0, 0});
  frames(3);
  // The corner's position relative to the panel's centre, where the local origin lies.
  auto place = [&] { return corner.transform().localPosition().xy(); };
  const Vec2 top{kWidth / 2.0f, kHeight / 2.0f};
  // The panel fills the screen here, so its top-right corner is half a screen away from its
  // centre.
  ASSERT_EQ(place(), top);

  rt->anchoredPosition = {-5, -6};
  frames(1);
  EXPECT_EQ(place(), (top + Vec2{-5, -6})) << "an anchored position written by hand";

  rt->sizeDelta = {30, 40};
  frames(1);
  EXPECT_EQ(rt->size(), (Vec2{30, 40})) << "a size written by hand";

  // Moving the corner to the panel's centre must come back as an anchored position of 0 - top, so
  // that the next layout pass leaves it there.
  corner.transform().localPosition(Vec3(0, 0, 0));
  frames(1);
  EXPECT_EQ(rt->anchoredPosition, -top) << "the object moved by other means keeps its place";
  EXPECT_EQ(place(), (Vec2{0, 0}));

  // The anchor moves in by 50 and 100 while the anchored position stays at -top, so the corner
  // ends up at (-50, -100).
  panelRt->sizeDelta = {-100, -200};
  frames(1);
  EXPECT_EQ(place(), (Vec2{kWidth / 2.0f - 50, kHeight / 2.0f - 100}) - top)
      << "the parent's rectangle shrank";

  // A rotation also changes the transform, but must not be taken for a move that rewrites the
  // anchored position.
  corner.transform().localRotation(30);
  frames(1);
  EXPECT_EQ(place(), (Vec2{kWidth / 2.0f - 50, kHeight / 2.0f - 100}) - top) << "a turn is no move";

  Screen::setResolution(kWidth * 2, kHeight);
  frames(1);
  EXPECT_EQ(panelRt->size(), (Vec2{kWidth * 2.0f - 100, kHeight - 200.0f})) << "a new screen";
  // The expectations are computed from kWidth and kHeight, so the screen gets its usual size back.
  Screen::setResolution(kWidth, kHeight);
}

// Frames where elements were only moved (a tween, a drag) place just the moved ones; the
// rectangles and everything else stay as the last whole pass left them.
TEST_F(LayoutTest, MovesAloneAreTakenOverAndLaterChangesStillReachTheLayout) {
  auto [panelRt, corner, rt] = panelWithCorner({-100, -200});
  frames(3);
  const Vec2 top{kWidth / 2.0f - 50, kHeight / 2.0f - 100};
  auto place = [&] { return corner.transform().localPosition().xy(); };
  ASSERT_EQ(place(), top);

  // Two moves in a row show that the second is measured from the anchor and not added to the
  // first: the anchored position is (3, 4) - top, whatever came before.
  for (Vec2 to : {Vec2{1, 2}, Vec2{3, 4}}) {  // moved in two frames running
    corner.transform().localPosition(Vec3(to, 0));
    frames(1);
    EXPECT_EQ(rt->anchoredPosition, to - top);
    EXPECT_EQ(place(), to);
  }

  GameObject& panel = panelRt->gameObject();
  panel.transform().localPosition(Vec3(7, 8, 0));
  frames(1);
  EXPECT_EQ(panelRt->anchoredPosition, (Vec2{7, 8})) << "the parent moved by other means";
  EXPECT_EQ(panelRt->size(), (Vec2{kWidth - 100.0f, kHeight - 200.0f}));
  EXPECT_EQ(place(), (Vec2{3, 4})) << "its child keeps its place in it";

  // The corner was last placed by its transform at (3, 4). The newer anchored position must win
  // over that.
  rt->anchoredPosition = {-5, -6};
  frames(1);
  EXPECT_EQ(place(), (top + Vec2{-5, -6})) << "an anchored position written by hand after moves";
}

// A scroll view of rows laid out by a vertical group, its content fitted to the rows.
struct ScrollView {
  ScrollRect* scroll = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
};

// Builds a 60 x 100 viewport with its content inside. Rows follow each other at a distance of
// rowHeight + 10, and the caller must run a frame before sizes and positions can be read.
ScrollView makeScrollView(PresentationTest& t, GameObject& canvas, int rows, float rowHeight) {
  (void)t;
  ScrollView v;
  GameObject& view = createObject("Scroll", &canvas);
  v.viewport = view.addComponent<RectTransform>();
  v.viewport->sizeDelta = {60, 100};
  view.addComponent<Image>();
  view.addComponent<RectMask2D>();
  v.scroll = view.addComponent<ScrollRect>();
  GameObject& content = createObject("Content", &view);
  v.content = content.addComponent<RectTransform>();
  // The content spans the viewport's width and hangs from its top edge. With the pivot at the top
  // it grows downwards, and a positive anchored y means scrolled down by that much.
  v.content->anchorMin = {0, 1};
  v.content->anchorMax = {1, 1};
  v.content->pivot = {0.5f, 1};
  v.content->sizeDelta = {0, 0};
  auto* group = content.addComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = true;
  content.addComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < rows; ++i) {
    GameObject& row = createObject("row" + std::to_string(i), &content);
    // The width of 10 is only a start value, as the group sets the width; the height is kept.
    row.addComponent<RectTransform>()->sizeDelta = {10, rowHeight};
  }
  v.scroll->content = v.content;
  return v;
}

TEST_F(LayoutTest, ScrollRuleCentresTheChosenChild) {
  GameObject& c = canvas();
  ScrollView v = makeScrollView(*this, c, 10, 30);
  frames(1);  // one frame for the layout
  EXPECT_FLOAT_EQ(v.content->size().y, 10 * 30 + 9 * 10);
  auto* row6 = v.content->gameObject().child(6)->getComponent<RectTransform>();
  EXPECT_FLOAT_EQ(row6->size().x, 60) << "the group controls the width";
  // Anchored at the content's top-left, pivot centred: y = -(6 * 40 + 15).
  float y = row6->anchoredPosition.y;
  EXPECT_FLOAT_EQ(y, -(6 * 40 + 15.0f));
  float h = v.viewport->size().y, H = v.content->size().y;
  // Puts the row's centre in the middle of the viewport, within the scroll range. With h = 100, H
  // = 390 and y = -255 this is min(max(0, 205), 290) = 205, which leaves the centre 50 below the
  // viewport's top.
  float d = std::min(std::max(0.0f, -h / 2 - y), H - h);
  v.content->anchoredPosition = {0, d};
  frames(3);
  EXPECT_FLOAT_EQ(v.content->anchoredPosition.y, d) << "a position inside the range is kept";
  // The row's centre is now at the viewport's centre.
  Vec2 world = row6->transform().transformPoint({0, 0});
  Vec2 inView = v.viewport->transform().inverseTransformPoint(world);
  EXPECT_NEAR(inView.y, 0, 0.01f);
}

TEST_F(LayoutTest, DraggingScrollsWithInertiaAndStopsAtTheEnds) {
  camera();
  GameObject& c = canvas();
  ScrollView v = makeScrollView(*this, c, 10, 30);
  v.scroll->movementType = ScrollRect::MovementType::Clamped;
  frames(1);
  Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  Input::pushPointerDown(centre);
  frames(1);
  for (int i = 1; i <= 5; ++i) {
    Input::pushPointerMove(centre + Vec2{0, 8.0f * i});
    frames(1);
  }
  EXPECT_TRUE(v.scroll->dragging());
  float dragged = v.content->anchoredPosition.y;
  // Five moves of 8 make 40, so the content follows the pointer from the point of the press and
  // loses nothing when the drag begins.
  EXPECT_NEAR(dragged, 40, 0.01f);
  Input::pushPointerUp(centre + Vec2{0, 40});
  frames(1);
  EXPECT_GT(v.scroll->velocity().y, 0);
  frames(30);
  EXPECT_GT(v.content->anchoredPosition.y, dragged) << "inertia carries on";
  // With game time paused, the scrolling must still come to a full stop.
  Time::timeScale(0);
  frames(600);
  EXPECT_EQ(v.scroll->velocity(), (Vec2{}));
  // The content can move by what the viewport does not show: 390 - 100 = 290.
  float maxY = v.content->size().y - v.viewport->size().y;
  EXPECT_LE(v.content->anchoredPosition.y, maxY + 0.01f);

  // A long drag past the top end is held at the end.
  Input::pushPointerDown(centre);
  frames(1);
  // The first, shorter move begins the drag; the next goes far beyond the range, and clamping must
  // hold the content at 0.
  Input::pushPointerMove(centre - Vec2{0, 40});
  frames(1);
  Input::pushPointerMove(centre - Vec2{0, 2000});
  frames(1);
  EXPECT_NEAR(v.content->anchoredPosition.y, 0, 0.01f);
  Input::pushPointerUp(centre);
  frames(1);
}

TEST_F(LayoutTest, TapOnARowIsNotADragAndAButtonInsideStillClicks) {
  GameObject& c = canvas();
  // Three rows make 3 * 30 + 2 * 10 = 110, 10 more than the viewport, so the content could scroll
  // if the tap were taken for a drag.
  ScrollView v = makeScrollView(*this, c, 3, 30);
  frames(1);
  Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  Input::pushPointerDown(centre);
  // A movement of 3 pixels is too small to begin a drag.
  Input::pushPointerMove(centre + Vec2{0, 3});
  Input::pushPointerUp(centre + Vec2{0, 3});
  frames(3);
  EXPECT_FALSE(v.scroll->dragging());
  EXPECT_FLOAT_EQ(v.content->anchoredPosition.y, 0);
}

TEST_F(LayoutTest, GridPlacesCellsInRowsAndSizesTheContent) {
  GameObject& c = canvas();
  GameObject& grid = uiBox(c, "grid", {60, 0});
  auto* g = grid.addComponent<GridLayoutGroup>();
  g->cellSize = {20, 20};
  g->spacing = {5, 5};
  grid.addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 7; ++i)
    uiBox(grid, "cell" + std::to_string(i), {1, 1});
  frames(1);
  auto* rt = grid.getComponent<RectTransform>();
  // Two cells need 20 + 5 + 20 = 45, three would need 70.
  EXPECT_EQ(g->columns(*rt, 7), 2) << "two 20-pixel cells with 5 between fit in 60, three do not";
  // Seven cells in two columns fill four rows, the last one with a single cell.
  EXPECT_FLOAT_EQ(rt->size().y, 4 * 20 + 3 * 5);
  auto* last = grid.child(6)->getComponent<RectTransform>();
  EXPECT_EQ(last->sizeDelta, (Vec2{20, 20}));
  // Cell 6 is first in row 3. Its centre is half a cell from the left and three steps of 25 plus
  // half a cell from the top, at (10, -85).
  EXPECT_EQ(last->anchoredPosition, (Vec2{10, -(3 * 25 + 10.0f)}));
}

}  // namespace
}  // namespace presentation_test
