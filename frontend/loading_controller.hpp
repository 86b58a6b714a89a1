#pragma once

#include "frontend/base_controller.hpp"

// The loading scene: the start-up work that needs the services (sale products, the day of use,
// the promoted skin, the banner), then a covered change to the home screen.
class LoadingController : public BaseController {
 public:
  static constexpr const char* kNextScene = "Home";

  void awake() override;
  void start() override;

 private:
  // Swaps in the promoted skin of the tunables and opens its offer window when it is due.
  static void startSkinPromotion();
};
