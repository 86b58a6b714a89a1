#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/render/particle_system.hpp"

// Draw order of a skeletal figure: lifts its skinned meshes and the listed particle systems
// by baseLayer on the first frame.
class ManSortLayer : public engine::Behaviour {
 public:
  std::int32_t baseLayer = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> ps = {};

  void start() override;
};
