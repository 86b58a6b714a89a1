#pragma once

#include "engine/object/behaviour.hpp"
#include "engine/time/routine.hpp"

// A translucent black strip where the banner is shown, so the banner never sits over the
// game's own buttons unmarked. Built once the ads manager is initialised (the banner unit then
// knows its edge).
class BannerOverlay : public engine::Behaviour {
 public:
  // Reference units of a 1080 x 1920 screen, scaled to match the screen's height.
  static constexpr float kReferenceHeight = 1920.0f;
  static constexpr float kStripHeight = 135.0f;
  static constexpr int kSortingOrder = 125;

  void start() override;

 private:
  engine::Routine build();
};
