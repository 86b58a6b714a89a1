/*
 * Hides the object at once and leaves its return to a timer, which has to keep running while the
 * object is inactive.
 */
#include "core/time_dismiss_appear.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"

SPLASH_COMPONENT(TimeDismissAppear).field("disAppearTime", &TimeDismissAppear::disAppearTime);

void TimeDismissAppear::onClick() {
  gameObject().setActive(false);
  after(disAppearTime, [this] { gameObject().setActive(true); });
}
