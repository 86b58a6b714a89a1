#pragma once

#include <cstdint>

// The rate-us prompt. Only the entry the home screen calls exists so far; the prompt itself
// comes with the engagement prompts.
class RateUsPopupController {
 public:
  RateUsPopupController() = delete;

  // Offers the opinion question when the prompt's rules allow it (they do not yet).
  static void OpinionDialogShow(bool isAddEvent, float delay);
  // How often it was asked for in this run.
  static inline std::int32_t requests = 0;
};
