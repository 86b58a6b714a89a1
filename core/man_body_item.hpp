#pragma once

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"

// On a figure part that can be torn off: when its joint breaks, the part and the parts hanging
// on it leave the figure (one frame later, after the physics step that broke it).
class ManBodyItem : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> hingeConnectToMe = {};

  void onJointBreak2D(engine::Joint2D& joint, float reactionForce) override;

 private:
  engine::Routine detach();
};
