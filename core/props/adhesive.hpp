#pragma once

#include <utility>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"

// A sticky body: it pulls loose bodies inside its trigger towards itself, and clings to the
// fixed things it touches (walls, ground) until they go away or start to move.
class Adhesive : public engine::Behaviour {
 public:
  // Angular drag while stuck, so the body does not spin about its contact.
  static constexpr float kStuckAngularDrag = 1000000;
  static constexpr float kFreeAngularDrag = 0.05f;

  float force = 0;
  float forceOnStatic = 500;
  engine::Ref<engine::Rigidbody2D> mineRB = {};
  // Touched object -> the "anchor" object made at the first contact point, under it.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>>
      staticForceAnchor = {};

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onCollisionEnter2D(const engine::Collision2D& collision) override;
  void onCollisionExit2D(const engine::Collision2D& collision) override;
  void onDestroy() override;
};
