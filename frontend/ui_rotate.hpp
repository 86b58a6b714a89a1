#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/ui/rect_transform.hpp"

// Spins a UI element (loading spinners, the shine behind a prize) at a steady rate.
class UIRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> rect = {};
  float speed = -20.0f;  // degrees per second; negative turns clockwise

  void awake() override;
  void update() override;
};
