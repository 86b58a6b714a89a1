#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/physics/rope_builder.hpp"
#include "engine/render/sprite_renderer.hpp"

// A rope laid along its nodes: built into segments (copies of the segment sprites, each with
// its own body and collider, tagged like the rope) linked by hinges when the scene is read, so
// a tap that removes one segment cuts it. Nothing happens while the level runs.
class Rope : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> SegmentsPrefabs = {};
  engine::RopeBuilder::SegmentsMode SegmentsMode = engine::RopeBuilder::SegmentsMode::Sequence;
  engine::RopeBuilder::OverflowMode OverflowMode = engine::RopeBuilder::OverflowMode::Shrink;
  bool useBendLimit = true;
  int bendLimit = 45;
  bool HangFirstSegment = false;
  bool HangLastSegment = false;
  // Offsets from the rope's ends to the points where the end segments are pinned.
  engine::Vec2 FirstSegmentConnectionAnchor = {};
  engine::Vec2 LastSegmentConnectionAnchor = {};
  bool BreakableJoints = false;
  float BreakForce = 100;
  float overlapFactor = 0;
  std::vector<engine::Vec3> nodes = {{-3, 0, 0}, {3, 0, 0}};
  bool WithPhysics = true;

  // Makes the segments unless the rope has them already (a copied rope brings its own).
  void build();
  engine::RopeBuilder::Description description() const;

  void awake() override;
  void start() override;

 private:
  bool built_ = false;
};
