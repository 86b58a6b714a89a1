/*
 * Drives a kinematic body along its waypoints by giving it one constant velocity per leg. start
 * calls move, which builds the path in temp, places the object on the first point and starts the
 * first leg. update then watches for arrival, advances both indices and starts the next leg. Every
 * waypoint is read through pathPoint, which stops the body and clears running_ when the object is
 * gone.
 */
#include "core/props/move.hpp"

#include <string>

#include "engine/io/component_registry.hpp"
#include "engine/system/log.hpp"

SPLASH_COMPONENT(Move)
    .field("pos", &Move::pos)
    .field("speed", &Move::speed)
    .field("isCircle", &Move::isCircle);

namespace {
constexpr const char* kCategory = "props";
}

void Move::start() {
  rb = getComponent<engine::Rigidbody2D>();
  if (!rb) rb = gameObject().addComponent<engine::Rigidbody2D>();
  rb->bodyType(engine::RigidbodyType2D::Kinematic);
  move();
}

void Move::move() {
  running_ = false;
  if (pos.size() < 2) {
    engine::Log::warning(kCategory, "Move on " + gameObject().path() + ": " +
                                        std::to_string(pos.size()) +
                                        " waypoints, needs two; it stands still");
    return;
  }
  temp = pos;
  // The inner points are added in reverse so that wrapping round temp gives the way back: A, B, C,
  // D becomes A, B, C, D, C, B. Two points need nothing added, since the wrap alone leads from B
  // back to A.
  if (!isCircle && pos.size() > 2)
    for (std::size_t i = pos.size() - 2; i >= 1; --i)
      temp.push_back(pos[i]);
  engine::Vec2 first;
  if (!pathPoint(0, first)) return;
  transform().position(first);
  indexStart = 0;
  indexEnd = 1;
  startLeg();
}

bool Move::pathPoint(int index, engine::Vec2& out) {
  const auto& point = temp[static_cast<std::size_t>(index)];
  if (!point) {
    engine::Log::warning(kCategory, "Move on " + gameObject().path() + ": waypoint " +
                                        std::to_string(index) + " is gone; it stops");
    running_ = false;
    if (rb) rb->velocity({});
    return false;
  }
  out = point->transform().position().xy();
  return true;
}

void Move::startLeg() {
  engine::Vec2 from, to;
  if (!pathPoint(indexStart, from) || !pathPoint(indexEnd, to)) return;
  // The heading is set once per leg from where both waypoints are now; normalizing keeps the speed
  // the same however long the leg is.
  rb->velocity((to - from).normalized() * speed);
  running_ = true;
}

void Move::update() {
  if (!running_ || !rb) return;
  engine::Vec2 target;
  if (!pathPoint(indexEnd, target)) return;
  engine::Vec2 toTarget = target - transform().position().xy();
  // A velocity pointing away from the target (more than 90 degrees off) means the point was
  // passed within the last step, however long that step was.
  bool ahead = engine::Vec2::dot(rb->velocity(), toTarget) >= 0;
  if (toTarget.length() >= kArrival && ahead) return;
  int count = static_cast<int>(temp.size());
  // Both indices wrap, so with six entries the leg from 4 to 5 is followed by 5 to 0 and then 0 to
  // 1.
  indexStart = (indexStart + 1) % count;
  indexEnd = (indexEnd + 1) % count;
  startLeg();
}
