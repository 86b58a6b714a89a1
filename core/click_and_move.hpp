#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/delegate.hpp"
#include "engine/object/game_object.hpp"

// Drags "clickable_movable" objects along their MoveTrail with the primary pointer; a press
// and release without dragging removes the object instead.
class ClickAndMove : public engine::Behaviour {
 public:
  static constexpr float kMoveDistance = 0.5f;  // farther than this from the press is a drag
  static constexpr float kTrackSlack = 0.1f;    // projections this far past an end still count

  engine::TemplateRef particles = {};
  engine::Multicast<void(engine::GameObject*)> onDismiss;
  engine::Ref<engine::GameObject> downObj = {};
  engine::Vec3 downPos = {};
  bool move = false;
  engine::Vec3 start = {};
  engine::Vec3 end = {};

  void update() override;

  // The point of the track start..end nearest to p (an end when p projects past it).
  static engine::Vec2 nearestOnTrack(engine::Vec2 p, engine::Vec2 start, engine::Vec2 end);

 private:
  void press(engine::Vec2 world);
  void drag(engine::Vec2 world);
  void release();
};
