/*
 * Runs the UI's share of a frame: pointer events first, then layout, then drawing over canvas
 * trees. `UiSystem::install` registers `UiEvents` and `UiPass`; the pass calls `layoutAll` when
 * preparing and `drawAll` when drawing. Layout walks a cached flat list of elements and skips or
 * shortens the pass when its inputs have not changed. Drawing and `raycast` both read
 * `graphicsOf`, one forwards and the other backwards, so what is in front on screen is also hit
 * first. Points move between three spaces: the canvas tree's, centred with y up; device pixels
 * with y down; and screen points with y up.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/hierarchy_revision.hpp"
#include "engine/object/live_objects.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace engine {

namespace {

float screenW() {
  return static_cast<float>(Screen::width());
}
float screenH() {
  return static_cast<float>(Screen::height());
}

// The canvas that an object's UI tree starts from (the outermost canvas above it).
GameObject* rootCanvasObject(const GameObject& o) {
  // The loop does not stop at the first canvas but overwrites `found` up to the top, so the
  // outermost wins. The result is null when neither the object nor anything above it has a canvas.
  GameObject* found = nullptr;
  for (GameObject* p = const_cast<GameObject*>(&o); p; p = p->parent())
    if (p->getComponent<Canvas>()) found = p;
  return found;
}

// The root's space has its origin at the screen centre. At 800 by 600, its point (0, 0) maps to
// device (400, 300) and (-400, 300) to the top left corner (0, 0).
Vec2 worldToDevice(const GameObject& root, Vec2 world) {
  Vec2 q = root.transform().inverseTransformPoint(world);
  return {q.x + screenW() / 2, screenH() / 2 - q.y};
}

// Exact inverse of `worldToDevice`; the two must change together, or hits would no longer match
// what is drawn.
Vec2 deviceToWorld(const GameObject& root, Vec2 device) {
  Vec2 q{device.x - screenW() / 2, screenH() / 2 - device.y};
  return root.transform().transformPoint(q);
}

// The UI trees in layout order (parents before children, siblings in order), with each
// element's layout components looked up once. Made again whenever the scenes change; between
// changes a layout pass is a walk over this list.
struct LayoutNode {
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  // An index into the plan rather than a pointer, since the vector may reallocate while it grows.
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
  // Compares floats exactly, so even the smallest change of an input leads to a whole pass.
  bool operator==(const LayoutInputs&) const = default;
};

struct LayoutPlan {
  UntilScenesChange<std::vector<LayoutNode>> nodes;
  // Parallel to `nodes`: entry i is the rectangle that the children of node i are laid out in.
  std::vector<Rect> rects;
  // What the last pass left behind. A pass over the same plan (the scenes unchanged), with
  // the same screen and the same inputs, places every rectangle as before: with no element's
  // local position moved it would change nothing and is left out; after moves alone only the
  // moved elements take their new place over. A layout group or size fitter reads more (its
  // children, their content), so a plan with one always runs whole.
  std::uint64_t passRevision = 0;
  std::uint64_t passMoves = 0;
  Vec2 passScreen{};
  // Starts true so that the first pass runs whole, before there are any remembered inputs.
  bool passGrouped = true;
  std::vector<std::optional<LayoutInputs>> passInputs;
};

// Appends an element before its children, which lets one forward walk find each parent's rectangle
// already computed. Inactive or dying children are left out with all that is below them. An object
// without a `RectTransform` still gets a node, so that its children have a parent index.
void addToPlan(GameObject& o, std::ptrdiff_t parent, std::vector<LayoutNode>& out) {
  std::ptrdiff_t self = static_cast<std::ptrdiff_t>(out.size());
  o.transform().markLaidOut();
  out.push_back({o.getComponent<RectTransform>(), o.getComponent<LayoutGroup>(),
                 o.getComponent<ContentSizeFitter>(), parent});
  for (auto& child : o.children())
    if (child->activeSelf() && !child->isDestroying()) addToPlan(*child, self, out);
}

const std::vector<Canvas*>& liveCanvases();

std::vector<LayoutNode> makePlan() {
  std::vector<LayoutNode> nodes;
  for (Canvas* c : liveCanvases()) {
    GameObject& o = c->gameObject();
    // A nested canvas is skipped here, because the recursion from its outermost canvas already
    // reaches it; starting from it as well would list its elements twice.
    if (rootCanvasObject(o) == &o) addToPlan(o, -1, nodes);
  }
  return nodes;
}

// Nodes without a `RectTransform` give an empty value, and two empty values compare equal, so they
// never force a pass by themselves.
std::optional<LayoutInputs> inputsOf(const LayoutNode& n) {
  if (!n.rect) return std::nullopt;
  return LayoutInputs(*n.rect);
}

enum class SinceLastPass { Nothing, MovesAlone, More };

// Sorts the changes by how much work they need. The cheap checks come first, and the size check
// also guards the indexing in the loop. Moves are looked at last, because they allow the short
// path only when everything else is unchanged.
SinceLastPass changesSinceLastPass(const LayoutPlan& plan, const std::vector<LayoutNode>& nodes) {
  if (plan.passGrouped || plan.passRevision != HierarchyRevision::current() ||
      plan.passScreen != Vec2{screenW(), screenH()} || plan.passInputs.size() != nodes.size())
    return SinceLastPass::More;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (inputsOf(nodes[i]) != plan.passInputs[i]) return SinceLastPass::More;
  return plan.passMoves == Transform::lastLaidOutMove() ? SinceLastPass::Nothing
                                                        : SinceLastPass::MovesAlone;
}

// Must run after the pass: positions and move stamps are read as the pass left them, so its own
// changes are not taken for new ones next time. One group or fitter anywhere marks the whole plan
// as grouped.
void rememberPass(LayoutPlan& plan, const std::vector<LayoutNode>& nodes) {
  plan.passRevision = HierarchyRevision::current();
  plan.passMoves = Transform::lastLaidOutMove();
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
    // A stamp no higher than the remembered one means the element has not moved since the last
    // pass. Canvas roots are skipped because they have no parent rectangle to index.
    if (!n.rect || n.parent < 0 || n.rect->transform().ownStamp() <= plan.passMoves) continue;
    n.rect->layoutIn(plan.rects[static_cast<std::size_t>(n.parent)]);
    // Inputs are taken again after `layoutIn`; if placing the element altered one of them, the old
    // copy would make the next frame run a whole pass.
    plan.passInputs[i] = inputsOf(n);
  }
  // Raised only after the loop, so that every element is compared with the same old mark.
  plan.passMoves = Transform::lastLaidOutMove();
}

// Brings the rectangles up to date at the lowest cost that gives the right result. The whole pass
// goes through the nodes once, parents first, storing each rectangle for the children that follow.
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
      // The root covers the screen around its centre: 800 by 600 gives {-400, -300, 800, 600}. It
      // does so even without a `RectTransform`; any other node lacking one hands its children an
      // empty rectangle.
      mine = {-screenW() / 2, -screenH() / 2, screenW(), screenH()};
      if (rt) rt->setRootSize({screenW(), screenH()});
    } else if (rt) {
      Rect parentRect = plan.rects[static_cast<std::size_t>(n.parent)];
      rt->layoutIn(parentRect);
      // The element is laid out before the fit, so `fit` starts from a current rectangle, and
      // again afterwards to take over what the fit changed.
      if (n.fitter && n.group) {
        n.group->fit(*rt, *n.fitter);
        rt->layoutIn(parentRect);
      }
      mine = rt->rect();
    }
    // Arranging happens before the children are reached, as they come later in the list and are
    // then laid out with what the group has set.
    if (n.group && rt && n.group->enabled()) n.group->arrange(*rt);
    plan.rects[i] = mine;
  }
  rememberPass(plan, nodes);
}

struct GraphicEntry {
  Graphic* graphic = nullptr;
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocks = true;
};

// No value means unclipped, which differs from an empty clip. Rectangles that do not meet give a
// zero size: {0, 0, 100, 100} with {150, 20, 50, 50} has x from 150 to 100, so the width is raised
// from -50 to 0 and `drawAll` skips the graphic.
std::optional<Rect> intersect(std::optional<Rect> a, Rect b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width);
  float y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Walks a canvas's tree depth first, putting an object's own graphics before those of its
// children, so children are drawn on top. Clip, alpha and `blocks` are passed by value: what a
// group or mask changes reaches its own object and descendants but not its siblings.
void collect(GameObject& o, const GameObject& root, bool isCanvasRoot, std::optional<Rect> clip,
             float alpha, bool blocks, std::vector<GraphicEntry>& out) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  if (!isCanvasRoot && o.getComponent<Canvas>()) return;  // drawn as its own canvas
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    // Alphas multiply down the tree, so a group at 0.5 inside another at 0.5 draws at 0.25.
    // Likewise `blocks` can only be turned off on the way down, never on again.
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  if (auto* m = o.getComponent<RectMask2D>(); m && m->enabled()) {
    if (auto* rt = o.getComponent<RectTransform>()) {
      auto corners = rt->worldCorners();
      // Grows a box from inverted limits around the mask's corners in device pixels. The clip is
      // therefore upright: a 100 pixel square mask turned by 45 degrees clips to a box of about
      // 141 by 141.
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (Vec2 c : corners) {
        Vec2 d = worldToDevice(root, c);
        x0 = std::min(x0, d.x);
        y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x);
        y1 = std::max(y1, d.y);
      }
      clip = intersect(clip, {x0, y0, x1 - x0, y1 - y0});
    }
  }
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->enabled()) out.push_back({g, clip, alpha, blocks});
  for (auto& c : o.children())
    collect(*c, root, false, clip, alpha, blocks, out);
}

// Starts at the parent, since `collect` applies the object's own group; counting it here too would
// fade it twice. `blocks` is read and updated in place.
float ancestorsAlpha(const GameObject& o, bool& blocks) {
  float a = 1;
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
  return a;
}

const std::vector<Canvas*>& liveCanvases() {
  static LiveObjectsOfType<Canvas> canvases;
  return canvases.get();
}

// Canvases in drawing order: back to front.
std::vector<Canvas*> canvasesInOrder() {
  std::vector<Canvas*> list;
  for (Canvas* c : liveCanvases())
    if (c->enabled()) list.push_back(c);
  // The stable sort keeps canvases of equal `sortingOrder` in the order of the live list, so they
  // do not swap places between calls. Sorting works on a copy and leaves the shared list alone.
  std::stable_sort(list.begin(), list.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return list;
}

std::vector<GraphicEntry> graphicsOf(Canvas& canvas) {
  std::vector<GraphicEntry> out;
  GameObject& o = canvas.gameObject();
  GameObject* root = rootCanvasObject(o);
  bool blocks = true;
  float alpha = ancestorsAlpha(o, blocks);
  collect(o, *root, true, std::nullopt, alpha, blocks, out);
  return out;
}

class UiPass : public RenderPass {
 public:
  int order() const override { return 100; }
  void prepare() override { UiSystem::layoutAll(); }
  void draw(RenderDevice& device) override { UiSystem::drawAll(device); }
};

// Pointer handling: presses go to the button under them, drags to the scroll view.
class UiEvents : public Subsystem {
 public:
  // Right after input has taken this frame's events.
  int order() const override { return -90; }

  void beginFrame() override {
    Vec2 p = Input::mousePosition().xy();
    if (Input::getMouseButtonDown(0)) press(p);
    // The frame of the press is left out, as `press` has just set the start point from the same
    // position.
    if (Input::getMouseButton(0) && !Input::getMouseButtonDown(0)) hold(p);
    if (Input::getMouseButtonUp(0)) release(p);
    if (Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{})
      if (Graphic* g = UiSystem::raycast(p))
        if (auto* s = g->gameObject().getComponentInParent<ScrollRect>()) s->scrollBy(wheel);
  }

  void reset() override {
    button_.reset();
    scroll_.reset();
    dragging_ = false;
  }

 private:
  void press(Vec2 p) {
    reset();
    start_ = p;
    Graphic* g = UiSystem::raycast(p);
    if (!g) return;
    // The button test precedes the scroll view's, and the climb stops at the first active scroll
    // view. A button inside a list is thus held together with the list, and `hold` later decides
    // between them.
    for (GameObject* o = &g->gameObject(); o; o = o->parent()) {
      if (!button_)
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) button_ = b;
      if (auto* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
        scroll_ = s;
        break;
      }
    }
    if (Button* b = button_.get()) b->pointerDown();
  }

  void hold(Vec2 p) {
    ScrollRect* s = scroll_.get();
    if (!dragging_ && s && Vec2::distance(p, start_) > EventSystem::kDragThreshold) {
      dragging_ = true;
      if (Button* b = button_.get()) b->pointerCancel();
      // Letting go of the button here keeps the end of the drag from also counting as a click.
      button_.reset();
      // The drag begins at the press point, and `drag` follows in the same frame with the current
      // one, so the distance covered before the threshold is reported too.
      s->beginDrag(start_);
    }
    if (dragging_ && s) s->drag(p);
  }

  void release(Vec2 p) {
    if (dragging_) {
      if (ScrollRect* s = scroll_.get()) s->endDrag(p);
    } else if (Button* b = button_.get()) {
      Graphic* g = UiSystem::raycast(p);
      bool inside =
          g && (&g->gameObject() == &b->gameObject() || g->gameObject().isChildOf(b->gameObject()));
      b->pointerUp(inside);
    }
    button_.reset();
    scroll_.reset();
    dragging_ = false;
  }

  Ref<Button> button_;
  Ref<ScrollRect> scroll_;
  Vec2 start_ = {};
  bool dragging_ = false;
};

}  // namespace

// Later calls return at once, so the pass and the subsystem are registered a single time. Both are
// static because they are handed over by reference and must outlive this call.
void UiSystem::install() {
  static bool done = false;
  if (done) return;
  done = true;
  static UiPass pass;
  static UiEvents events;
  Graphics::install();
  Graphics::addPass(pass);
  Runtime::addSubsystem(events);
  Input::setUiHitTest([](Vec2 p) { return UiSystem::isOverUi(p); });
  // Gives input the centre of an element as a screen point, or no value for an object without a
  // `RectTransform` or a canvas above it.
  Input::setUiLocator([](const GameObject& o) -> std::optional<Vec2> {
    auto* rt = o.getComponent<RectTransform>();
    GameObject* root = rootCanvasObject(o);
    if (!rt || !root) return std::nullopt;
    Rect r = rt->rect();
    Vec2 d =
        worldToDevice(*root, o.transform().transformPoint({r.x + r.width / 2, r.y + r.height / 2}));
    return Vec2{d.x, screenH() - d.y};
  });
}

void UiSystem::layoutAll() {
  // One plan serves both the frame's pass and `Canvas::forceUpdateCanvases`, so after a forced
  // layout the next pass can find nothing left to do.
  static LayoutPlan plan;
  layoutPass(plan);
}

void UiSystem::drawAll(RenderDevice& device) {
  MeshBuilder mesh;
  for (Canvas* canvas : canvasesInOrder()) {
    GameObject* root = rootCanvasObject(canvas->gameObject());
    for (GraphicEntry& e : graphicsOf(*canvas)) {
      if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
      device.setClip(e.clip);
      Transform& t = e.graphic->transform();
      // The lambda takes a point from the graphic's own space through the world to device pixels.
      // It refers to locals of this loop, so it must not be kept beyond `drawGraphic`.
      UiDraw draw{device, mesh, [&](Vec2 p) { return worldToDevice(*root, t.transformPoint(p)); },
                  e.alpha};
      e.graphic->drawGraphic(draw);
      // The builder is reused for all graphics; without clearing, one graphic's geometry would be
      // carried into the next.
      mesh.clear();
    }
    // Lifts the last graphic's clip, which would otherwise stay set on the device for whatever is
    // drawn afterwards.
    device.setClip(std::nullopt);
  }
}

Graphic* UiSystem::raycast(Vec2 screenPoint) {
  Vec2 device{screenPoint.x, screenH() - screenPoint.y};
  auto canvases = canvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* root = rootCanvasObject((*it)->gameObject());
    auto entries = graphicsOf(**it);
    Vec2 world = deviceToWorld(*root, device);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocks) continue;
      if (e->clip && !e->clip->contains(device)) continue;
      Vec2 local = e->graphic->transform().inverseTransformPoint(world);
      Rect r = e->graphic->rect();
      // Rectangles without area are never hit. The test is made in the graphic's own space, so a
      // rotated or scaled graphic is hit by its actual shape and not by its bounding box.
      if (r.width > 0 && r.height > 0 && r.contains(local)) return e->graphic;
    }
  }
  return nullptr;
}

std::vector<CanvasGroup*> UiSystem::canvasGroupsUp(const GameObject& object) {
  std::vector<CanvasGroup*> groups;
  for (const GameObject* p = &object; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>()) groups.push_back(g);
  return groups;
}

bool UiSystem::groupsInteractable(const std::vector<CanvasGroup*>& groups) {
  for (CanvasGroup* g : groups)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

Vec2 UiSystem::screenToLocal(const GameObject& object, Vec2 screenPoint) {
  GameObject* root = rootCanvasObject(object);
  // Without a canvas the answer is (0, 0), which a caller cannot tell from a real point.
  if (!root) return {};
  Vec2 world = deviceToWorld(*root, {screenPoint.x, screenH() - screenPoint.y});
  return object.transform().inverseTransformPoint(world);
}

Vec2 UiSystem::localToScreen(const GameObject& object, Vec2 localPoint) {
  GameObject* root = rootCanvasObject(object);
  if (!root) return {};
  Vec2 device = worldToDevice(*root, object.transform().transformPoint(localPoint));
  return {device.x, screenH() - device.y};
}

void UiSystem::reset() {}

bool EventSystem::isPointerOverGameObject() {
  return UiSystem::isOverUi(Input::mousePosition().xy());
}

void Canvas::forceUpdateCanvases() {
  UiSystem::layoutAll();
}

}  // namespace engine
