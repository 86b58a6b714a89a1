#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One recorded step of a level's solution: when to show it and which object it taps.
struct HintBean {
  // No object.
  static constexpr std::int32_t UNDEFINEOBJ = -1;

  float time = 0;                              // seconds of game time since the level was loaded
  std::int32_t index = UNDEFINEOBJ;            // position in the clickable index
  std::int32_t indexBalloonGen = UNDEFINEOBJ;  // position in the balloon generator index
};

// A level's steps, in the order they were played: the "hints" array of a hint resource.
struct HintBeanList {
  std::vector<HintBean> hints = {};

  // Reads a hint resource. A file that is not a JSON object with a "hints" array answers
  // nullopt; a step with a bad field is left out. Both are logged with `origin`.
  static std::optional<HintBeanList> parse(const std::string& text, const std::string& origin);
  // The resource text, steps in order; times keep every digit so a replay meets the same frame.
  std::string toJson() const;
};
