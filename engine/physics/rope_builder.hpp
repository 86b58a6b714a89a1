#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/field_codec.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/component.hpp"
#include "engine/object/object.hpp"
#include "engine/physics/hinge_joint2d.hpp"

namespace engine {

class GameObject;
class Rigidbody2D;

// Builds a rope as a chain of segment objects under a rope object: each segment has its own
// Rigidbody2D and collider, neighbours are linked by hinge joints, and either end may hang on
// a body or on the world. Removing (or deactivating) one segment cuts the rope in two.
class RopeBuilder {
 public:
  // Which segment template each segment copies.
  enum class SegmentsMode {
    Sequence = 0,  // the templates in order, over and over
    Random = 1,    // a template picked at random (seeded, so a scene always gives the same rope)
  };
  // What happens when the segments do not fit the length of the node line exactly.
  enum class OverflowMode {
    Shrink = 0,   // one more segment, all shortened along the rope so the chain ends on the node
    Stretch = 1,  // one fewer, all lengthened so the chain ends on the node
    Overlap = 2,  // one more, sizes kept, spacing tightened so the chain ends on the node
    Cut = 3,      // one fewer, sizes and spacing kept; the chain stops short of the last node
  };

  // One end of the rope.
  struct End {
    bool hang = false;
    // From the rope's end (rope-local units) to the point where the end segment is pinned.
    Vec2 offset{};
    // Body the end hangs on; when empty, the body under the point (found by hangOnBodiesAtEnds)
    // or the world.
    Ref<Rigidbody2D> body;
    bool findBodyAtPoint = true;
  };

  struct Description {
    // The rope's line in the rope object's local space; z orders the segments for drawing.
    std::vector<Vec3> nodes = {{-3, 0, 0}, {3, 0, 0}};
    // Objects copied for the segments (sprite, collider, body settings). A segment's length
    // is the longer side of its sprite (or box collider); without templates plain boxes of
    // segmentSize are made.
    std::vector<const GameObject*> segmentTemplates;
    SegmentsMode segmentsMode = SegmentsMode::Sequence;
    OverflowMode overflowMode = OverflowMode::Shrink;
    std::uint32_t seed = 1;
    Vec2 segmentSize{0.25f, 0.08f};
    // Share of a segment's length covered by the next one (0 .. 0.9).
    float overlapFactor = 0;
    // Mass of a segment whose template has no Rigidbody2D of its own.
    float segmentMass = 0.1f;
    bool useBendLimit = true;
    float bendLimit = 45;  // degrees either way between neighbours
    bool breakableJoints = false;
    float breakForce = 100;
    // Without physics the segments are only drawn; they keep a trigger collider so point
    // queries (taps) still find them.
    bool withPhysics = true;
    End first;
    End last;
  };

  // Builds the segments as the last children of rope (tagged like it) and answers them in
  // order. The rope object may be live or a tree still being read from a file. A rope that
  // already has segments is left as it is.
  static std::vector<GameObject*> build(GameObject& rope, const Description& description);
  // The segments of a built rope in order (removed ones left out).
  static std::vector<GameObject*> segments(const GameObject& rope);
  static bool hasSegments(const GameObject& rope);
  // Hangs each end that has no body yet on the body under its pin point (other than the
  // rope's own segments); an end without one stays pinned to the world. Needs a live scene.
  static void hangOnBodiesAtEnds(GameObject& rope);

  // Segments placed on the node line in rope-local space, before any object is made.
  struct Placement {
    int templateIndex = -1;
    Vec2 center{};
    float z = 0;
    float angle = 0;        // degrees: direction of the rope at the segment
    float length = 0;       // along the rope
    float lengthScale = 1;  // Shrink/Stretch factor
  };
  struct Layout {
    std::vector<Placement> segments;
    std::vector<Vec2> joints;  // between segment i and i + 1
    Vec2 start{};
    Vec2 end{};
  };
  // Lays segments of the given natural lengths (one per template, or one length) on the line.
  static Layout layout(const Description& description, const std::vector<float>& lengths);
};

// Marks a segment made by the rope builder, with its place in the chain.
class RopeSegment : public Component {
 public:
  int index = 0;
  // Hang joints still waiting for hangOnBodiesAtEnds to find the body under their pin.
  std::vector<Ref<HingeJoint2D>> hangJoints;
};

// Read from the member name ("Random") or its number.
template <>
struct FieldCodec<RopeBuilder::SegmentsMode> {
  static bool read(const nlohmann::json& j, RopeBuilder::SegmentsMode& out, LoadContext&,
                   std::string& error);
};
template <>
struct FieldCodec<RopeBuilder::OverflowMode> {
  static bool read(const nlohmann::json& j, RopeBuilder::OverflowMode& out, LoadContext&,
                   std::string& error);
};

}  // namespace engine
