/*
 * Turns a line of nodes into a chain of segment objects pinned together by hinges. build measures
 * the templates and passes their lengths to layout, which makes no objects and works in the rope's
 * local space; build then makes, places, equips and pins a segment for each placement. Pins become
 * world points just before their hinges are added. An end that should hang on whatever body lies
 * at its point is only noted in the segment's marker, and hangOnBodiesAtEnds has to be called
 * afterwards to connect it.
 */
#include "engine/physics/rope_builder.hpp"

#include "engine/io/enum_codec.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "engine/io/component_registry.hpp"
#include "engine/io/ref_codec.hpp"
#include "engine/io/scene_files.hpp"
#include "engine/object/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

// A rope longer than this many segments is a typo in a node or a size, not a design.
constexpr int kMaxSegments = 1000;
// One tolerance with three uses: nodes closer than this are merged, shorter segment lengths are
// replaced, and a chain this close to the line's length counts as covering it.
constexpr float kMinLength = 1e-3f;

// The node line without its zero-length legs, measured along its length.
struct Polyline {
  // The three lists run in parallel, one entry per kept node. Everything that looks up a leg needs
  // at least two points, which layout checks first.
  std::vector<Vec2> points;
  std::vector<float> z;
  std::vector<float> at;  // distance along the line of each point

  explicit Polyline(const std::vector<Vec3>& nodes) {
    for (const Vec3& n : nodes) {
      // Compares with the last kept node, not the previous input node, so a run of tiny legs still
      // yields a point once it has moved far enough. Repeated nodes would otherwise make fraction
      // divide by zero.
      if (!points.empty() && Vec2::distance(points.back(), n.xy()) < kMinLength) continue;
      at.push_back(points.empty() ? 0 : at.back() + Vec2::distance(points.back(), n.xy()));
      points.push_back(n.xy());
      z.push_back(n.z);
    }
  }
  float length() const { return at.empty() ? 0 : at.back(); }

  // Leg holding distance s; beyond either end the line goes on along its end leg.
  std::size_t leg(float s) const {
    // With points at 0, 3 and 7, distance 5 gives leg 1 and distance 3 still gives leg 0. Distance
    // 9 stays on leg 1, where fraction returns 1.5 and so reaches past the end.
    std::size_t i = 1;
    while (i + 1 < points.size() && at[i] < s)
      ++i;
    return i - 1;
  }
  float fraction(std::size_t l, float s) const { return (s - at[l]) / (at[l + 1] - at[l]); }
  Vec2 point(float s) const {
    std::size_t l = leg(s);
    return Vec2::lerp(points[l], points[l + 1], fraction(l, s));
  }
  float depth(float s) const {
    std::size_t l = leg(s);
    // Clamped, unlike point: past either end the depth stays that of the end node.
    return lerp(z[l], z[l + 1], std::clamp(fraction(l, s), 0.0f, 1.0f));
  }
  Vec2 direction(float s) const {
    std::size_t l = leg(s);
    return (points[l + 1] - points[l]).normalized();
  }
};

// Chooses the template of each segment; Random draws from a seeded generator so the same
// description always gives the same rope.
class Picker {
 public:
  Picker(const RopeBuilder::Description& d, std::size_t count)
      : mode_(d.segmentsMode), count_(std::max<std::size_t>(count, 1)), rng_(d.seed ? d.seed : 1) {}
  // Random ignores the index and advances the generator, so the picks depend on the order of
  // calls; layout draws them once, first to last. Otherwise three templates repeat as 0, 1, 2, 0.
  int operator()(std::size_t i) {
    if (mode_ == RopeBuilder::SegmentsMode::Random) return static_cast<int>(rng_() % count_);
    return static_cast<int>(i % count_);
  }

 private:
  RopeBuilder::SegmentsMode mode_;
  std::size_t count_;
  std::minstd_rand rng_;
};

// A segment's outline in its own local space: its sprite, else its box collider, else the
// default size.
Rect outlineOf(const GameObject* segment, Vec2 fallbackSize) {
  if (segment) {
    if (auto* sr = segment->getComponent<SpriteRenderer>(); sr && sr->sprite)
      return sr->localBounds();
    if (auto* box = segment->getComponent<BoxCollider2D>())
      return {box->offset().x - box->size().x / 2, box->offset().y - box->size().y / 2,
              box->size().x, box->size().y};
  }
  return {-fallbackSize.x / 2, -fallbackSize.y / 2, fallbackSize.x, fallbackSize.y};
}

// Segments run along their longer side.
bool runsAlongY(const Rect& r) {
  // Decided before any scale is applied; a square counts as running along x.
  return r.height > r.width;
}

float naturalLength(const GameObject* segment, Vec2 fallbackSize) {
  Rect r = outlineOf(segment, fallbackSize);
  Vec2 scale = segment ? segment->transform().localScale() : Vec2{1, 1};
  // The absolute value gives a mirrored template, with a negative scale, a positive length: height
  // 2 at scale -1.5 is 3 long.
  return runsAlongY(r) ? r.height * std::abs(scale.y) : r.width * std::abs(scale.x);
}

GameObject& makeSegment(GameObject& rope, const GameObject* source, int index) {
  std::string name = "Segment " + std::to_string(index);
  if (source) {
    GameObject& copy = cloneObject(*source, &rope);
    copy.name(name);
    return copy;
  }
  return rope.addChild(std::make_unique<GameObject>(name));
}

// Poses the segment so its outline is centred on the placement and runs along the rope.
void placeSegment(GameObject& segment, const RopeBuilder::Placement& p, Vec2 fallbackSize) {
  Rect r = outlineOf(&segment, fallbackSize);
  bool alongY = runsAlongY(r);
  // The length scale goes to the side along the rope alone, so a stretched segment keeps its
  // thickness.
  Vec2 scale = segment.transform().localScale();
  (alongY ? scale.y : scale.x) *= p.lengthScale;
  // An outline along y already points 90 degrees up, so it is turned back by that much: a rope
  // angle of 30 gives a rotation of -60.
  float rotation = p.angle - (alongY ? 90.0f : 0.0f);
  Vec2 middle{(r.x + r.width / 2) * scale.x, (r.y + r.height / 2) * scale.y};
  Transform& t = segment.transform();
  t.localScale(scale);
  t.localRotation(rotation);
  // The outline's centre may lie off the object's origin. Subtracting the rotated offset puts the
  // outline, not the origin, on the placement: centre (4, 0) with offset (0.5, 0) unrotated gives
  // (3.5, 0).
  t.localPosition(Vec3(p.center - middle.rotated(rotation), p.z));
}

void equipSegment(GameObject& segment, const RopeBuilder::Description& d, Vec2 fallbackSize) {
  if (segment.getComponents<Collider2D>().empty()) {
    Rect r = outlineOf(&segment, fallbackSize);
    auto* box = segment.addComponent<BoxCollider2D>();
    box->size({r.width, r.height});
    box->offset({r.x + r.width / 2, r.y + r.height / 2});
  }
  auto* body = segment.getComponent<Rigidbody2D>();
  if (d.withPhysics) {
    // A body that came with the template keeps its own mass. The hinges made later in build rely
    // on every segment having a body by now.
    if (!body) segment.addComponent<Rigidbody2D>()->mass(d.segmentMass);
    return;
  }
  // Only drawn: nothing moves or pushes, but a tap still finds the segment.
  if (body) body->bodyType(RigidbodyType2D::Static);
  for (Collider2D* c : segment.getComponents<Collider2D>())
    c->isTrigger(true);
}

HingeJoint2D& addHinge(GameObject& segment, Vec2 worldPoint, const RopeBuilder::Description& d) {
  auto* hinge = segment.addComponent<HingeJoint2D>();
  // The anchor is stored in the segment's local space, so the segment must already be placed.
  hinge->anchor(segment.transform().inverseTransformPoint(worldPoint));
  if (d.breakableJoints) hinge->breakForce(d.breakForce);
  return *hinge;
}

void hangEnd(GameObject& segment, Vec2 worldPoint, const RopeBuilder::End& end,
             const RopeBuilder::Description& d) {
  HingeJoint2D& hinge = addHinge(segment, worldPoint, d);
  // The connected anchor is taken where the pin is when the joint is made, so the rope may
  // still be moved into place before its first step.
  if (end.body) {
    hinge.connectedBody(end.body.get());
  } else if (end.findBodyAtPoint) {
    // Until a body is found the hinge has no connected body and holds the end to the world, as it
    // does when neither option is set. The marker exists because build adds it first.
    segment.getComponent<RopeSegment>()->hangJoints.push_back(&hinge);
  }
}

[[maybe_unused]] const auto registered = ComponentRegistry::instance()
                                             .add<RopeSegment>("RopeSegment")
                                             .field("index", &RopeSegment::index)
                                             .field("hangJoints", &RopeSegment::hangJoints);

}  // namespace

RopeBuilder::Layout RopeBuilder::layout(const Description& d, const std::vector<float>& lengths) {
  Layout out;
  Polyline line(d.nodes);
  // Counts the points left after merging, so several nodes in one spot fail too. The empty layout
  // makes build return no segments.
  if (line.points.size() < 2) {
    Log::error("physics", "rope needs two distinct nodes, got " + std::to_string(d.nodes.size()));
    return out;
  }
  std::vector<float> natural = lengths.empty() ? std::vector<float>{d.segmentSize.x} : lengths;
  for (float& l : natural)
    if (!(l >= kMinLength)) {
      Log::warning("physics", "rope segment of length " + std::to_string(l) + " made " +
                                  std::to_string(d.segmentSize.x) + " long");
      // The lower bound holds even when segmentSize.x is zero or negative; a chain of zero-length
      // segments would never advance.
      l = std::max(d.segmentSize.x, kMinLength);
    }
  float overlap = std::clamp(d.overlapFactor, 0.0f, 0.9f);
  if (overlap != d.overlapFactor)
    Log::warning("physics",
                 "rope overlapFactor " + std::to_string(d.overlapFactor) + " kept within 0..0.9");
  float total = line.length();

  // Segments are added until the chain (every step but the last, then the last whole) covers
  // the line; the overflow mode then settles on that count or one fewer.
  Picker pick(d, natural.size());
  std::vector<int> chosen;
  std::vector<float> covered;  // covered[c - 1]: length of a chain of c segments
  float steps = 0;
  // A line of 9 with segments of 4 and overlap 0.5 advances 2 per segment: the chain covers 4, 6,
  // 8, then 10, and stops at four.
  while (static_cast<int>(chosen.size()) < kMaxSegments) {
    chosen.push_back(pick(chosen.size()));
    float len = natural[chosen.back()];
    covered.push_back(steps + len);
    steps += len * (1 - overlap);
    if (covered.back() >= total - kMinLength) break;
  }
  if (covered.back() < total - kMinLength)
    Log::warning("physics", "rope cut off at " + std::to_string(kMaxSegments) + " segments");
  std::size_t count = chosen.size();
  bool fewer = d.overflowMode == OverflowMode::Stretch || d.overflowMode == OverflowMode::Cut;
  // In that example Stretch and Cut drop to three segments covering 8. A single segment is kept
  // even when it is longer than the line.
  if (fewer && count > 1 && covered[count - 1] > total + kMinLength) --count;
  chosen.resize(count);

  float lengthScale = 1, spacingScale = 1;
  float chain = covered[count - 1];
  float lastLength = natural[chosen.back()];
  if (d.overflowMode == OverflowMode::Shrink || d.overflowMode == OverflowMode::Stretch) {
    // Lengths and steps scale together, so the chain ends at the line's end: 9 / 10 = 0.9 for
    // Shrink, 9 / 8 = 1.125 for Stretch.
    lengthScale = total / chain;
  } else if (d.overflowMode == OverflowMode::Overlap && count > 1) {
    // Segments keep their length and just the steps shrink: (9 - 4) / (10 - 4) is about 0.83, so
    // three steps of 1.67 plus the last 4 make 9. A last segment longer than the line gives 0
    // instead of a negative step.
    spacingScale = std::max(0.0f, (total - lastLength) / (chain - lastLength));
  }

  float s = 0;
  for (std::size_t i = 0; i < count; ++i) {
    float len = natural[chosen[i]] * lengthScale;
    Vec2 a = line.point(s), b = line.point(s + len);
    // Where the line folds back on itself both ends can meet in one point, for example 4 to 6
    // along a line that turns round at 5; the leg's direction then stands in.
    Vec2 dir = (b - a).sqrLength() > 1e-12f ? (b - a).normalized() : line.direction(s);
    Placement p;
    p.templateIndex = lengths.empty() ? -1 : chosen[i];
    p.center = (a + b) * 0.5f;
    p.z = line.depth(s + len / 2);
    p.angle = std::atan2(dir.y, dir.x) * kRad2Deg;
    p.length = len;
    p.lengthScale = lengthScale;
    out.segments.push_back(p);
    // In the Overlap example the second segment starts at 1.67 and the first ends at 4, so their
    // pin sits at 2.83.
    float next = s + natural[chosen[i]] * (1 - overlap) * lengthScale * spacingScale;
    // Neighbours are pinned in the middle of the stretch they share.
    if (i + 1 < count) out.joints.push_back(line.point((next + s + len) / 2));
    // The end is where the last segment stops, which under Cut can be short of the last node.
    if (i + 1 == count) out.end = b;
    s = next;
  }
  out.start = line.point(0);
  return out;
}

std::vector<GameObject*> RopeBuilder::build(GameObject& rope, const Description& d) {
  // An existing rope is returned unchanged, even if the description now differs.
  if (hasSegments(rope)) return segments(rope);
  std::vector<const GameObject*> templates;
  for (const GameObject* t : d.segmentTemplates)
    if (t) templates.push_back(t);
  if (templates.size() != d.segmentTemplates.size())
    Log::warning("physics", "rope '" + rope.path() + "' skips empty segment templates");
  std::vector<float> lengths;
  // Lengths follow the list without empty entries, so a placement's templateIndex fits both lists.
  for (const GameObject* t : templates)
    lengths.push_back(naturalLength(t, d.segmentSize));

  Layout plan = layout(d, lengths);
  Transform& ropeTransform = rope.transform();
  std::vector<GameObject*> made;
  for (std::size_t i = 0; i < plan.segments.size(); ++i) {
    const Placement& p = plan.segments[i];
    const GameObject* source = p.templateIndex >= 0 ? templates[p.templateIndex] : nullptr;
    GameObject& segment = makeSegment(rope, source, static_cast<int>(i));
    segment.tag(rope.tag());
    // A template that is itself a segment of another rope brings a marker along.
    auto* marker = segment.getComponent<RopeSegment>();
    if (!marker) marker = segment.addComponent<RopeSegment>();
    marker->index = static_cast<int>(i);
    marker->hangJoints.clear();
    placeSegment(segment, p, d.segmentSize);
    equipSegment(segment, d, d.segmentSize);
    // A template kept hidden in the scene still gives visible segments.
    segment.setActive(true);
    made.push_back(&segment);
  }
  if (!d.withPhysics || made.empty()) return made;

  // Each hinge sits on the later segment, and both anchors come from the same world pin, so the
  // joint starts without a gap. joints[i - 1] lies between segments i - 1 and i.
  for (std::size_t i = 1; i < made.size(); ++i) {
    Vec2 pin = ropeTransform.transformPoint(plan.joints[i - 1]);
    HingeJoint2D& hinge = addHinge(*made[i], pin, d);
    hinge.connectedBody(made[i - 1]->getComponent<Rigidbody2D>());
    hinge.connectedAnchor(made[i - 1]->transform().inverseTransformPoint(pin));
    if (d.useBendLimit) {
      hinge.useLimits(true);
      float limit = std::abs(d.bendLimit);
      hinge.limits({.min = -limit, .max = limit});
    }
  }
  // The offset is added in rope space, so it turns and scales with the rope. In a rope of one
  // segment both end hinges land on that segment.
  if (d.first.hang)
    hangEnd(*made.front(), ropeTransform.transformPoint(plan.start + d.first.offset), d.first, d);
  if (d.last.hang)
    hangEnd(*made.back(), ropeTransform.transformPoint(plan.end + d.last.offset), d.last, d);
  return made;
}

std::vector<GameObject*> RopeBuilder::segments(const GameObject& rope) {
  std::vector<GameObject*> out;
  // Segments being destroyed do not count, so a rope can be built again before the old ones are
  // gone. The order is that of the children, not of the markers' index.
  for (auto& child : rope.children())
    if (!child->isDestroying() && child->getComponent<RopeSegment>()) out.push_back(child.get());
  return out;
}

bool RopeBuilder::hasSegments(const GameObject& rope) {
  return !segments(rope).empty();
}

void RopeBuilder::hangOnBodiesAtEnds(GameObject& rope) {
  for (GameObject* segment : segments(rope)) {
    auto* marker = segment->getComponent<RopeSegment>();
    // The list is emptied before the search, so each hinge is tried once; if no body is found, a
    // later call does not try it again.
    auto pending = std::move(marker->hangJoints);
    marker->hangJoints.clear();
    for (auto& ref : pending) {
      HingeJoint2D* hinge = ref.get();
      if (!hinge || hinge->isDestroying() || hinge->connectedBody()) continue;
      // Worked out from the hinge's present pose, so a rope moved since build searches at its new
      // place.
      Vec2 pin = hinge->transform().transformPoint(hinge->anchor());
      for (Collider2D* c : Physics2D::OverlapPointAll(pin)) {
        Rigidbody2D* body = c->attachedRigidbody();
        GameObject& owner = c->gameObject();
        // The end segment itself usually lies under the pin, so colliders of the rope and its
        // children are passed over; the first other solid collider with a body wins.
        if (c->isTrigger() || !body || &owner == &rope || owner.isChildOf(rope)) continue;
        hinge->connectedBody(body);
        break;
      }
    }
  }
}

bool FieldCodec<RopeBuilder::SegmentsMode>::read(const nlohmann::json& j,
                                                 RopeBuilder::SegmentsMode& out, LoadContext&,
                                                 std::string& error) {
  using M = RopeBuilder::SegmentsMode;
  return readEnum(j, out, {{"Sequence", M::Sequence}, {"Random", M::Random}}, error);
}

bool FieldCodec<RopeBuilder::OverflowMode>::read(const nlohmann::json& j,
                                                 RopeBuilder::OverflowMode& out, LoadContext&,
                                                 std::string& error) {
  using M = RopeBuilder::OverflowMode;
  // A mode can be read from JSON only under a name listed here, so a new mode needs an entry too.
  return readEnum(
      j, out,
      {{"Shrink", M::Shrink}, {"Stretch", M::Stretch}, {"Overlap", M::Overlap}, {"Cut", M::Cut}},
      error);
}

}  // namespace engine
