#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/vec.hpp"
#include "engine/object/object.hpp"
#include "engine/time/easing.hpp"
#include "engine/time/time.hpp"

namespace engine {

class GameObject;

struct TweenDef {
  float duration = 0.3f;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  TimeKind time = TimeKind::Game;
  // Extra runs after the first; -1 repeats for ever. yoyo plays every other run backwards.
  int loops = 0;
  bool yoyo = false;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}
  bool active() const;
  // Stops the tween; its completion runs only when complete is true (after jumping to the end).
  void kill(bool complete = false);
  explicit operator bool() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

// Value, move, rotate and scale tweens. Each belongs to an owner and dies with it.
class Tweens {
 public:
  static TweenHandle value(const Object* owner, float from, float to, TweenDef def,
                           std::function<void(float)> onUpdate,
                           std::function<void()> onComplete = {});
  static TweenHandle move(GameObject& target, Vec3 to, TweenDef def,
                          std::function<void()> onComplete = {});
  static TweenHandle moveLocal(GameObject& target, Vec3 to, TweenDef def,
                               std::function<void()> onComplete = {});
  static TweenHandle rotate(GameObject& target, float toDegrees, TweenDef def,
                            std::function<void()> onComplete = {});
  static TweenHandle scale(GameObject& target, Vec2 to, TweenDef def,
                           std::function<void()> onComplete = {});
  static void killAll(const Object* owner, bool complete = false);
  static std::size_t activeCount();
  // Advances every tween; frame loop only.
  static void tick();
  static void reset();
};

}  // namespace engine
