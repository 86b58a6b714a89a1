/*
 * Cuts a torn part, and the parts listed with it, loose from the hierarchy and clears the shared
 * material of their bodies.
 */
#include "core/man_body_item.hpp"

#include "engine/io/component_registry.hpp"
#include "engine/physics/rigidbody2d.hpp"

SPLASH_COMPONENT(ManBodyItem).field("hingeConnectToMe", &ManBodyItem::hingeConnectToMe);

namespace {

void clearMaterial(engine::GameObject& object) {
  if (auto* rb = object.getComponent<engine::Rigidbody2D>()) rb->sharedMaterial(std::nullopt);
}

}  // namespace

void ManBodyItem::onJointBreak2D(engine::Joint2D&, float) {
  startCoroutine(detach());
}

engine::Routine ManBodyItem::detach() {
  co_await engine::nextFrame();
  // Without a parent the part is no longer among the children that Man::explodeBody and
  // Man::prevendHingeJointBreak walk.
  gameObject().setParent(nullptr);
  for (auto& part : hingeConnectToMe) {
    if (!part) continue;
    part->setParent(nullptr);
    clearMaterial(*part);
  }
  clearMaterial(gameObject());
}
