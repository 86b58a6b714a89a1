#pragma once

#include "frontend/dialog.hpp"

// No connection: a rewarded video needs the network.
class DialogNoInternet : public Dialog {};
