#pragma once

#include <cstdint>

// How DialogController::ShowDialog treats a new dialog when another one is current.
enum class DialogShow : std::int32_t {
  // The new dialog is destroyed unshown.
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  // The current dialog closes; the new one takes its canvas sorting order.
  REPLACE_CURRENT = 1,
  // The current dialog is deactivated but stays on the stack.
  STACK = 2,
  // A dialog already on the stack is made current again (the manager's own use).
  SHOW_PREVIOUS = 3,
  // The current dialog stays visible; the new one is drawn 20 sorting steps above it.
  OVER_CURRENT = 4,
};
