#pragma once

#include <cstdint>
#include <vector>

#include "core/dismiss_listener.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/timers.hpp"

namespace engine {
class Rigidbody2D;
}
class Man;

// Watches a level for a dead end: everything has come to rest, or the figure is out of reach,
// and the goal can no longer be met. A suspicion that still holds 0.2 s of game time later is
// confirmed: the level controller shows the try-again countdown and the detector goes away.
// Subclasses named after a level replace the rule (isFail) for that level's layout.
class FailDetector : public DismissListener {
 public:
  static constexpr float kConfirmDelay = 0.2f;
  // Below these a body counts as at rest (units per second, degrees per second).
  static constexpr float kRestSpeed = 0.1f;
  static constexpr float kRestAngularSpeed = 5.0f;

  // Bodies that keep the level undecided while they move in view.
  std::vector<engine::Ref<engine::Rigidbody2D>> rigid = {};
  // Taps on clickables to wait for before the general rule may judge.
  std::int32_t clickableCount = 0;
  engine::Ref<Man> man = {};
  bool checkManInScreen = true;
  bool isConfirming = false;

  virtual bool isFail();
  void onItemClick(engine::GameObject* obj) override;

  static bool isInScreen(engine::Vec3 pos);
  static bool isMoving(const engine::Rigidbody2D* rb);

  void start() override;
  void update() override;
  void onDisable() override;

 protected:
  // The figure's parts as the level rules name them; false without a figure.
  bool linkPosition(engine::Vec3& out) const;
  bool headPosition(engine::Vec3& out) const;
  bool figureRests() const;
  // The link's height is at most y and the figure rests.
  bool linkRestsBelow(float y) const;

 private:
  void confirm();

  engine::TimerHandle confirmTimer_ = {};
};
