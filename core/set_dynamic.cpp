/*
 * Turns a held body dynamic when a qualifying collider enters this object's trigger; nothing here
 * turns it back, so further entries leave it dynamic.
 */
#include "core/set_dynamic.hpp"

#include <algorithm>

#include "core/constants.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/physics/collider2d.hpp"

SPLASH_COMPONENT(SetDynamic).field("trigger", &SetDynamic::trigger).field("rb", &SetDynamic::rb);

void SetDynamic::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* entering = &other.gameObject();
  // Empty references are skipped, so an unfilled slot in the list matches nothing.
  bool listed = std::any_of(trigger.begin(), trigger.end(),
                            [entering](const auto& t) { return t && t.get() == entering; });
  if (!listed && !other.compareTag(Constants::Tag::Tag_Trigger_dynamic)) return;
  if (rb) rb->bodyType(engine::RigidbodyType2D::Dynamic);
}
