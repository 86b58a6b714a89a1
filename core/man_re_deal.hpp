#pragma once

#include <cstdint>

#include "engine/object/behaviour.hpp"

// Figure set-up when it is created: lifts the draw order of every part by baseOrder, gives each
// sprite part its skin hook and keeps the figure's particles playing while a dialog is open.
class ManReDeal : public engine::Behaviour {
 public:
  std::int32_t baseOrder = 0;

  void awake() override;

 private:
  void deal(engine::GameObject& object);
};
