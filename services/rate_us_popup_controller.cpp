#include "services/rate_us_popup_controller.hpp"

void RateUsPopupController::OpinionDialogShow(bool /*isAddEvent*/, float /*delay*/) {
  ++requests;
}
