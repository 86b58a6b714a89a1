#pragma once

#include "frontend/dialog.hpp"

// The prize wheel. For now it is the plain dialog: the wheel and its spins come later.
class DialogLottery : public Dialog {};
