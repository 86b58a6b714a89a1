#include "frontend/section_controller.hpp"

bool SectionController::showStarUnlockTip = false;
