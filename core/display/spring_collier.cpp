/*
 * Measures the distance in the xy plane on each update and keeps the y scale; without an anchor
 * the last scale stays.
 */
#include "core/display/spring_collier.hpp"

#include "engine/io/component_registry.hpp"

SPLASH_COMPONENT(SpringCollier).field("anchor", &SpringCollier::anchor);

void SpringCollier::update() {
  if (!anchor) return;
  float length =
      engine::Vec2::distance(transform().position().xy(), anchor->transform().position().xy());
  transform().localScale({length, transform().localScale().y});
}
