#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

class ClickDismiss;

// The hand that shows a new player where to tap; it goes away with the first removal.
class FirstUserGuideHand : public engine::Behaviour {
 public:
  void start() override;
  void onDestroy() override;
  void onDismiss(engine::GameObject* removed);

 private:
  engine::Ref<ClickDismiss> dispatcher_ = {};
};
