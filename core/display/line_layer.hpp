#pragma once

#include "engine/object/behaviour.hpp"

// Puts its line renderer at a sorting order of the level's choosing.
class LineLayer : public engine::Behaviour {
 public:
  int sortingOrder = 0;

  void start() override;
};
