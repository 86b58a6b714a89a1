#pragma once

#include "core/click_dismiss.hpp"
#include "engine/object/behaviour.hpp"

// Base of the pieces that react when the tap dispatcher removes an object: joins the scene's
// ClickDismiss on request and always leaves it again when destroyed.
class DismissListener : public engine::Behaviour {
 public:
  virtual void onItemClick(engine::GameObject* obj) = 0;
  void onDestroy() override;

 protected:
  // Joins the scene's dispatcher; answers false when the scene has none.
  bool listen();

 private:
  engine::Ref<ClickDismiss> dispatcher_ = {};
};
