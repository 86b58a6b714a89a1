#pragma once

#include "engine/object/behaviour.hpp"

// Keeps its object (with the whole tree it roots) across scene changes.
class DontDestroy : public engine::Behaviour {
 public:
  void awake() override;
};
