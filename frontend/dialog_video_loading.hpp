#pragma once

#include "frontend/dialog.hpp"

// No rewarded video is ready yet, though the network is there.
class DialogVideoLoading : public Dialog {};
