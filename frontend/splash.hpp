#pragma once

#include "engine/object/behaviour.hpp"

// The logo scene: shows the logo for a moment, then goes on to the loading scene. This is the
// one scene change that is not covered (there is nothing behind the logo to hide yet).
class Splash : public engine::Behaviour {
 public:
  static constexpr float kLogoSeconds = 1.5f;
  static constexpr const char* kNextScene = "Splash";

  void start() override;
};
