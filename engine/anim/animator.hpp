#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

// What GetCurrentAnimatorStateInfo answers: the state, how far its clip has played
// (1 = once through) and the clip's length.
struct AnimatorStateInfo {
  std::string name = {};
  float normalizedTime = 0;
  float length = 0;
  bool isName(std::string_view n) const { return name == n; }
  bool IsName(std::string_view n) const { return isName(n); }
};

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// Runs a controller's states on its object: plays the current state's clip, takes
// transitions on triggers, moves on to a state's `next` when its clip has played, and calls
// the clips' events as named methods of the behaviours on the object (or its ancestors).
// Advances at the end of each frame, in game time, or real time with UnscaledTime.
class Animator : public Behaviour {
 public:
  AnimatorControllerPtr controller = {};
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.0f;

  void setTrigger(std::string_view trigger);
  void resetTrigger(std::string_view trigger);
  void SetTrigger(std::string_view trigger) { setTrigger(trigger); }
  // Jumps to a state, at a fraction of its clip.
  void play(std::string_view state, float normalizedTime = 0);
  void Play(std::string_view state) { play(state); }

  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const {
    return getCurrentAnimatorStateInfo(layer);
  }
  const std::string& currentStateName() const { return state_; }
  bool isInState(std::string_view name) const { return state_ == name; }
  // Length of a clip of the controller (0 when there is none).
  float clipLength(std::string_view clip) const;
  AnimationClipPtr clip(std::string_view name) const;

  // Advances by dt seconds now (the frame loop calls it with the frame's delta).
  void advance(float dt);

  void onEnable() override;

  static void advanceAll();

 protected:
  void onAttached() override;

 private:
  void enter(const std::string& state, float time);
  void fireEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd);

  std::string state_;
  float time_ = 0;
  std::set<std::string, std::less<>> triggers_;
  bool entered_ = false;
};

}  // namespace engine
