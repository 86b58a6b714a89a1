#pragma once

#include "engine/object/behaviour.hpp"

// The timed coin chest on the win dialog. It does not fill up yet; the widget is only shown.
class TimeGold : public engine::Behaviour {
 public:
  // The claim button: nothing to claim yet.
  void onClaim() {}
};
