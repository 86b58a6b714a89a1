/*
 * Supplies isFail rules based on where the figure is; the base class still does the polling and
 * the delayed confirmation. Without the figure or the needed part, none of these rules reports a
 * failure.
 */
#include "core/fail_detector_areas.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(FailDetector_seesaw_9)
    .base<FailDetector>()
    .field("center", &FailDetector_seesaw_9::center)
    .field("radio", &FailDetector_seesaw_9::radio);
SPLASH_COMPONENT(FailDetector_catapult_3)
    .base<FailDetector>()
    .field("center1", &FailDetector_catapult_3::center1)
    .field("center2", &FailDetector_catapult_3::center2)
    .field("radio1", &FailDetector_catapult_3::radio1)
    .field("radio2", &FailDetector_catapult_3::radio2)
    .field("minY", &FailDetector_catapult_3::minY);
SPLASH_COMPONENT(FailDetector_fan_7)
    .base<FailDetector>()
    .field("minY", &FailDetector_fan_7::minY)
    .field("rightTop", &FailDetector_fan_7::rightTop);

bool FailDetector_seesaw_9::isFail() {
  engine::Vec3 head;
  // The distance includes z: a head off by 3, 4 and 0 is 5 away from center.
  return FailDetector::isFail() && headPosition(head) && (head - center).length() > radio;
}

bool FailDetector_catapult_3::isFail() {
  engine::Vec3 head;
  if (!headPosition(head)) return false;
  // Too low is final even in motion, whereas the circles below wait for rest, since a moving head
  // may still enter one.
  if (head.y <= minY) return true;
  return (head - center1).length() > radio1 && (head - center2).length() > radio2 && figureRests();
}

bool FailDetector_fan_7::isFail() {
  engine::Vec3 link;
  if (!linkPosition(link)) return false;
  if (link.y <= minY) return true;
  // Both must hold: far right but not above the corner is no failure.
  return link.x > rightTop.x && link.y > rightTop.y;
}
