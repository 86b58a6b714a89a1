#include "core/rope.hpp"

#include <cstdint>

#include "engine/io/component_registry.hpp"
#include "engine/io/ref_codec.hpp"
#include "engine/object/game_object.hpp"

SPLASH_COMPONENT(Rope)
    .field("SegmentsPrefabs", &Rope::SegmentsPrefabs)
    .field("SegmentsMode", &Rope::SegmentsMode)
    .field("OverflowMode", &Rope::OverflowMode)
    .field("useBendLimit", &Rope::useBendLimit)
    .field("bendLimit", &Rope::bendLimit)
    .field("HangFirstSegment", &Rope::HangFirstSegment)
    .field("HangLastSegment", &Rope::HangLastSegment)
    .field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor)
    .field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor)
    .field("BreakableJoints", &Rope::BreakableJoints)
    .field("BreakForce", &Rope::BreakForce)
    .field("overlapFactor", &Rope::overlapFactor)
    .field("nodes", &Rope::nodes)
    .field("WithPhysics", &Rope::WithPhysics)
    // Built as soon as the file is read, so the segments are in the scene before any object
    // wakes: the hint index counts them and the first tap can already cut.
    .afterLoad([](Rope& rope) { rope.build(); });

namespace {

// Random segment choice varies from rope to rope but never between runs.
std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name)
    h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

engine::RopeBuilder::Description Rope::description() const {
  engine::RopeBuilder::Description d;
  d.nodes = nodes;
  for (const auto& prefab : SegmentsPrefabs)
    d.segmentTemplates.push_back(prefab ? &prefab->gameObject() : nullptr);
  d.segmentsMode = SegmentsMode;
  d.overflowMode = OverflowMode;
  d.seed = seedOf(gameObject().name());
  d.overlapFactor = overlapFactor;
  d.useBendLimit = useBendLimit;
  d.bendLimit = static_cast<float>(bendLimit);
  d.breakableJoints = BreakableJoints;
  d.breakForce = BreakForce;
  d.withPhysics = WithPhysics;
  d.first.hang = HangFirstSegment;
  d.first.offset = FirstSegmentConnectionAnchor;
  d.last.hang = HangLastSegment;
  d.last.offset = LastSegmentConnectionAnchor;
  return d;
}

void Rope::build() {
  // Once is enough: a rope whose settings build nothing should not complain twice.
  if (built_) return;
  built_ = true;
  engine::RopeBuilder::build(gameObject(), description());
}

// A rope put together in code rather than read from a file is built when it wakes.
void Rope::awake() {
  build();
}

// Every object of the scene is awake now, so the bodies under the rope's ends can be found.
void Rope::start() {
  engine::RopeBuilder::hangOnBodiesAtEnds(gameObject());
}
