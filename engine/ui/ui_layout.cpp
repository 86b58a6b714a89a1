#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/object/transform_watch.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

namespace {

using ui_tree::liveCanvases;
using ui_tree::rootCanvasObject;
using ui_tree::screenH;
using ui_tree::screenW;

// The UI trees in layout order (parents before children, siblings in order), with each
// element's layout components looked up once. Made again whenever the scenes change; between
// changes a layout pass is a walk over this list.
struct LayoutNode {
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  std::ptrdiff_t parent = -1;  // -1: the root of a canvas tree
};

// What a pass without layout groups reads of an element, besides its parent's rectangle and
// its own local position.
struct LayoutInputs {
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;

  explicit LayoutInputs(const RectTransform& rt)
      : anchorMin(rt.anchorMin),
        anchorMax(rt.anchorMax),
        pivot(rt.pivot),
        anchoredPosition(rt.anchoredPosition),
        sizeDelta(rt.sizeDelta) {}
  bool operator==(const LayoutInputs&) const = default;
};

struct LayoutPlan {
  UntilScenesChange<std::vector<LayoutNode>> nodes;
  std::vector<Rect> rects;
  // What the last pass left behind. A pass over the same plan (the scenes unchanged), with
  // the same screen and the same inputs, places every rectangle as before: with no element's
  // local position moved it would change nothing and is left out; after moves alone only the
  // moved elements take their new place over. A layout group or size fitter reads more (its
  // children, their content), so a plan with one always runs whole.
  std::uint64_t passRevision = 0;
  std::uint64_t passMoves = 0;
  Vec2 passScreen{};
  bool passGrouped = true;
  std::vector<std::optional<LayoutInputs>> passInputs;
};

// The elements' poses: the layout reads their local positions.
TransformWatch& layoutWatch() {
  static auto& watch = *new TransformWatch(TransformWatch::Counts::moves);  // outlives exit
  return watch;
}

void addToPlan(GameObject& o, std::ptrdiff_t parent, std::vector<LayoutNode>& out) {
  std::ptrdiff_t self = static_cast<std::ptrdiff_t>(out.size());
  layoutWatch().watch(o.transform());
  out.push_back({o.getComponent<RectTransform>(), o.getComponent<LayoutGroup>(),
                 o.getComponent<ContentSizeFitter>(), parent});
  for (auto& child : o.children())
    if (child->activeSelf() && !child->isDestroying()) addToPlan(*child, self, out);
}

std::vector<LayoutNode> makePlan() {
  std::vector<LayoutNode> nodes;
  for (Canvas* c : liveCanvases()) {
    GameObject& o = c->gameObject();
    if (rootCanvasObject(o) == &o) addToPlan(o, -1, nodes);
  }
  return nodes;
}

std::optional<LayoutInputs> inputsOf(const LayoutNode& n) {
  if (!n.rect) return std::nullopt;
  return LayoutInputs(*n.rect);
}

enum class SinceLastPass { Nothing, MovesAlone, More };

SinceLastPass changesSinceLastPass(const LayoutPlan& plan, const std::vector<LayoutNode>& nodes) {
  if (plan.passGrouped || plan.passRevision != HierarchyRevision::current() ||
      plan.passScreen != Vec2{screenW(), screenH()} || plan.passInputs.size() != nodes.size())
    return SinceLastPass::More;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (inputsOf(nodes[i]) != plan.passInputs[i]) return SinceLastPass::More;
  return plan.passMoves == layoutWatch().lastChange() ? SinceLastPass::Nothing
                                                      : SinceLastPass::MovesAlone;
}

void rememberPass(LayoutPlan& plan, const std::vector<LayoutNode>& nodes) {
  plan.passRevision = HierarchyRevision::current();
  plan.passMoves = layoutWatch().lastChange();
  plan.passScreen = {screenW(), screenH()};
  plan.passGrouped = false;
  plan.passInputs.clear();
  for (const LayoutNode& n : nodes) {
    if (n.group || n.fitter) plan.passGrouped = true;
    plan.passInputs.push_back(inputsOf(n));
  }
}

// A rectangle depends on its parent's and its own inputs, not on where the object stands:
// the last pass's rectangles still hold, and an unmoved element would stay as it is.
void placeMoved(LayoutPlan& plan, const std::vector<LayoutNode>& nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const LayoutNode& n = nodes[i];
    if (!n.rect || n.parent < 0 || n.rect->transform().ownStamp() <= plan.passMoves) continue;
    n.rect->layoutIn(plan.rects[static_cast<std::size_t>(n.parent)]);
    plan.passInputs[i] = inputsOf(n);
  }
  plan.passMoves = layoutWatch().lastChange();
}

void layoutPass(LayoutPlan& plan) {
  const std::vector<LayoutNode>& nodes = plan.nodes.get(makePlan);
  switch (changesSinceLastPass(plan, nodes)) {
    case SinceLastPass::Nothing:
      return;
    case SinceLastPass::MovesAlone:
      placeMoved(plan, nodes);
      return;
    case SinceLastPass::More:
      break;
  }
  plan.rects.assign(nodes.size(), Rect{});
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const LayoutNode& n = nodes[i];
    RectTransform* rt = n.rect;
    Rect mine{};
    if (n.parent < 0) {
      mine = {-screenW() / 2, -screenH() / 2, screenW(), screenH()};
      if (rt) rt->setRootSize({screenW(), screenH()});
    } else if (rt) {
      Rect parentRect = plan.rects[static_cast<std::size_t>(n.parent)];
      rt->layoutIn(parentRect);
      if (n.fitter && n.group) {
        n.group->fit(*rt, *n.fitter);
        rt->layoutIn(parentRect);
      }
      mine = rt->rect();
    }
    if (n.group && rt && n.group->enabled()) n.group->arrange(*rt);
    plan.rects[i] = mine;
  }
  rememberPass(plan, nodes);
}

}  // namespace

void UiSystem::layoutAll() {
  static LayoutPlan plan;
  layoutPass(plan);
}

void Canvas::forceUpdateCanvases() {
  UiSystem::layoutAll();
}

}  // namespace engine
