#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace engine {

struct AnimatorState {
  std::string name = {};
  AnimationClipPtr clip = {};
  float speed = 1.0f;
  // Entered when the clip has played once (a non-looping state); empty: stay on its end.
  std::string next = {};
};

// A trigger moves from one state ("any" for every state) to another.
struct AnimatorTransition {
  std::string from = {};
  std::string trigger = {};
  std::string to = {};
};

// The states and transitions an animator runs, shared by every animator that uses them.
// JSON: {"defaultState": "Idle", "clips": {"show": {clip}}, "states": [{"name", "clip",
// "speed", "next"}], "transitions": [{"from", "trigger", "to"}]}.
class AnimatorController {
 public:
  std::string defaultState = {};
  std::vector<AnimatorState> states = {};
  std::vector<AnimatorTransition> transitions = {};
  std::map<std::string, AnimationClipPtr, std::less<>> clips = {};

  const AnimatorState* state(std::string_view name) const;
  AnimationClipPtr clip(std::string_view name) const;
  bool hasTrigger(std::string_view trigger) const;
  // The transition a trigger takes from a state, if any.
  const AnimatorTransition* transition(std::string_view from, std::string_view trigger) const;

  static std::shared_ptr<AnimatorController> parse(const nlohmann::json& j, std::string& error);
  // A controller resource (JSON text), cached; null (logged) when missing or malformed.
  static std::shared_ptr<const AnimatorController> load(const std::string& path);
  static void clearCache();
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// A controller field: its resource path, or the controller inline.
template <>
struct FieldCodec<AnimatorControllerPtr> {
  static bool read(const nlohmann::json& j, AnimatorControllerPtr& out, LoadContext& ctx,
                   std::string& error);
};

}  // namespace engine
