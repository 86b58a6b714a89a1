/*
 * Turns mouse button 0 into either a tap that dismisses a movable object or a drag along its
 * track. Each update routes the pointer's world position to press, drag or release. These share
 * downObj, the object held, and move, which tells a drag from a tap. Input over the UI is ignored,
 * and a showing dialog blocks new presses.
 */
#include "core/click_and_move.hpp"

#include "core/constants.hpp"
#include "core/move_trail.hpp"
#include "engine/input/input.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/system/log.hpp"
#include "engine/ui/ui_system.hpp"
#include "frontend/dialog_controller.hpp"

SPLASH_COMPONENT(ClickAndMove).field("particles", &ClickAndMove::particles);

namespace {

bool pointerOverUi() {
  return engine::Input::pointerClaimedByUi() || engine::EventSystem::isPointerOverGameObject();
}

}  // namespace

// Projects p on the line through a and b. Beyond an end, the distances to both ends add up to more
// than the length: with a (0,0), b (10,0) and p (12,3) the projection (12,0) gives 12 + 2 = 14
// against 10, and b is returned once that excess of 4 passes kTrackSlack.
engine::Vec2 ClickAndMove::nearestOnTrack(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  engine::Vec2 ab = b - a;
  float length = ab.length();
  if (length <= 1e-6f) return a;
  engine::Vec2 dir = ab / length;
  engine::Vec2 projected = a + dir * engine::Vec2::dot(p - a, dir);
  if (engine::Vec2::distance(projected, a) + engine::Vec2::distance(projected, b) >
      length + kTrackSlack)
    return engine::Vec2::distance(projected, a) < engine::Vec2::distance(projected, b) ? a : b;
  return projected;
}

void ClickAndMove::update() {
  // Nothing to do between touches, which is most frames.
  bool down = engine::Input::getMouseButtonDown(0);
  bool up = engine::Input::getMouseButtonUp(0);
  if (!down && !up && !(downObj && engine::Input::getMouseButton(0))) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec2 world = camera->screenToWorldPoint(engine::Input::mousePosition()).xy();
  if (engine::Input::getMouseButtonDown(0) && !pointerOverUi()) {
    DialogController* dialogs = DialogController::instance.get();
    if (!(dialogs && dialogs->IsDialogShowing())) press(world);
  } else if (engine::Input::getMouseButton(0) && !engine::Input::getMouseButtonUp(0) &&
             !pointerOverUi() && downObj) {
    drag(world);
  }
  // Tested apart from the branches above, so a press and release within one frame still count as a
  // tap.
  if (engine::Input::getMouseButtonUp(0) && !pointerOverUi() && downObj) release();
}

void ClickAndMove::press(engine::Vec2 world) {
  // Cleared before any early return, so a press that finds nothing movable leaves no object held
  // from before.
  move = false;
  downObj.reset();
  engine::Collider2D* first = engine::Physics2D::OverlapPoint(world);
  if (!first || !first->compareTag(Constants::Tag::Tag_Clickable_movable)) return;
  engine::GameObject& object = first->gameObject();
  downObj = &object;
  downPos = object.transform().position();
  auto* trail = object.getComponent<MoveTrail>();
  if (!trail || !trail->start || !trail->end) {
    // Without a track it can still be tapped away, but not dragged.
    engine::Log::error("level", object.path() + ": movable without a MoveTrail track");
    // With equal ends nearestOnTrack returns downPos for every pointer position, so move stays
    // false and release still dismisses.
    start = end = downPos;
    return;
  }
  start = trail->start->transform().position();
  end = trail->end->transform().position();
}

void ClickAndMove::drag(engine::Vec2 world) {
  engine::Vec2 at = nearestOnTrack(world, start.xy(), end.xy());
  engine::Transform& t = downObj->transform();
  t.position(engine::Vec3(at, t.position().z));
  // Measured from where the object was pressed, and kept once set: dragging it back to its start
  // does not make it a tap again.
  if (engine::Vec3::distance(t.position(), downPos) > kMoveDistance) move = true;
}

void ClickAndMove::release() {
  if (!move) {
    engine::GameObject& object = *downObj;
    // Deactivated, not destroyed, as its position and the object itself are still used below.
    object.setActive(false);
    if (particles)
      engine::SceneFiles::instantiate(particles.path, object.transform().position(), 0);
    onDismiss(&object);
  }
  downObj.reset();
}
