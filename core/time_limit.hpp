#pragma once

#include "engine/object/component.hpp"

// The star windows of one level, set in its scene. The fuse burns for their sum.
class TimeLimit : public engine::Component {
 public:
  float Time1 = 0;  // the one-star window (the last)
  float Time2 = 0;  // the two-star window
  float Time3 = 0;  // the three-star window (the first)

  float total() const { return Time1 + Time2 + Time3; }
};
