#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/field_codec.hpp"

namespace engine {

class GameObject;

// What a track animates on its object. Position is the anchored position of UI elements and
// the local position of others; alpha is a canvas group's, else the graphics' or sprites'.
enum class AnimatedProperty {
  Position = 0,
  Scale = 1,
  Rotation = 2,
  Alpha = 3,
  Active = 4,
  Color = 5,
  FillAmount = 6
};

struct Keyframe {
  float time = 0;
  std::array<float, 4> value = {};
};

struct AnimationTrack {
  std::string path = {};  // child path from the animator's object; empty for the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys = {};  // by time
  bool step = false;                // hold each value until the next key (always for Active)

  std::array<float, 4> sample(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function = {};
  std::string argument = {};
};

// A named clip: property tracks and events over `length` seconds.
class AnimationClip {
 public:
  std::string name = {};
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks = {};
  std::vector<AnimationEvent> events = {};

  // Writes the clip's values at time t onto the object tree.
  void apply(GameObject& root, float t) const;

  // From {"length", "loop", "tracks": [{"path", "property", "keys": [[t, v...]], "step"}],
  // "events": [{"time", "function", "argument"}]}; null and error when it does not fit.
  static std::shared_ptr<AnimationClip> parse(const nlohmann::json& j, std::string name,
                                              std::string& error);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// A clip field: "ControllerPath#clip" (a clip of a controller resource), a number (a clip of
// that length with no tracks), or an inline clip object.
template <>
struct FieldCodec<AnimationClipPtr> {
  static bool read(const nlohmann::json& j, AnimationClipPtr& out, LoadContext& ctx,
                   std::string& error);
};

}  // namespace engine
