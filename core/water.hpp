#pragma once

#include "engine/io/scene_files.hpp"
#include "engine/object/behaviour.hpp"

// The level's goal: the figure dropping into it puts the fuse out and completes the level.
class Water : public engine::Behaviour {
 public:
  engine::TemplateRef particlePrefab = {};
  bool failed = false;
  bool finish = false;

  void onFail() { failed = true; }
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
