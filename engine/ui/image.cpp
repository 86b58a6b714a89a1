/*
 * Draws a UI element as a plain quad, a sprite or a partly filled shape. drawGraphic() settles the
 * rectangle and colour, then passes fills to drawFilled() and draws the rest itself. Fills are
 * built as polygons in element space, by linearFill() for bars and by sweepOf() and radialFill()
 * for radial ones, and only then mapped to device pixels. Each path that draws flushes the mesh
 * itself, with the sprite's image or with no texture.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

SPLASH_COMPONENT(Image)
    .field("sprite", &Image::sprite)
    .field("color", &Image::color)
    .field("raycastTarget", &Image::raycastTarget)
    .field("imageType", &Image::type)  // "type" names the component
    .field("fillMethod", &Image::fillMethod)
    .field("fillOrigin", &Image::fillOrigin)
    .field("fillAmount", &Image::fillAmount)
    .field("fillClockwise", &Image::fillClockwise)
    .field("preserveAspect", &Image::preserveAspect);

namespace {

// Canvas pixels per sprite pixel: a sprite of 100 pixels per unit maps one to one.
constexpr float kReferencePixelsPerUnit = 100.0f;
// A sprite of 50 pixels per unit gets 2 canvas pixels for each of its own.
float unitsPerPixel(const Sprite& s) {
  return kReferencePixelsPerUnit / s.pixelsPerUnit;
}

// Where a ray from c in direction (cos a, sin a) leaves the rectangle r (c inside or on it).
Vec2 exitPoint(Rect r, Vec2 c, float degrees) {
  float rad = degrees * kDeg2Rad;
  Vec2 d{std::cos(rad), std::sin(rad)};
  // A cosine that should be zero can come out as a tiny negative number. With c on the left edge,
  // that would give t = 0 and drop the point onto the centre.
  if (std::abs(d.x) < 1e-6f) d.x = 0;
  if (std::abs(d.y) < 1e-6f) d.y = 0;
  // The nearest edge the ray is heading for is where it leaves, hence the smallest t. If no edge
  // gives a usable t, the point stays at c.
  float t = 1e30f;
  if (d.x > 0) t = std::min(t, (r.x + r.width - c.x) / d.x);
  if (d.x < 0) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 0) t = std::min(t, (r.y + r.height - c.y) / d.y);
  if (d.y < 0) t = std::min(t, (r.y - c.y) / d.y);
  if (t > 1e29f || t < 0) t = 0;
  return c + d * t;
}

}  // namespace

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  float k = unitsPerPixel(*sprite);
  // With both anchors on one point, sizeDelta is the whole size and no longer an addition to a
  // stretched span.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {sprite->rect.width * k, sprite->rect.height * k};
}

void Image::drawGraphic(UiDraw& d) {
  Rect r = rect();
  Color c = drawColor(d.alpha);
  // Also keeps the divisions by width and height further down away from zero.
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  if (sprite && sprite->image && preserveAspect && (type == Type::Simple || type == Type::Filled)) {
    float sa = sprite->rect.width / std::max(1.0f, sprite->rect.height);
    float ra = r.width / r.height;
    // The sprite is fitted inside and centred: a 200 x 100 sprite in a 100 x 100 rectangle has sa
    // = 2 against ra = 1, so it becomes 50 high and moves up by 25.
    if (sa > ra) {
      float h = r.width / sa;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    } else {
      float w = r.height * sa;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
  }
  if (type == Type::Filled) {
    drawFilled(d, r, c);
    return;
  }
  if (!sprite || !sprite->image) {
    d.mesh.quad({d.toDevice({r.x, r.y}), d.toDevice({r.x + r.width, r.y}),
                 d.toDevice({r.x + r.width, r.y + r.height}), d.toDevice({r.x, r.y + r.height})},
                {}, c);
    d.mesh.flush(d.device, nullptr);
    return;
  }
  // Kept between calls so that its memory is reused.
  static thread_local std::vector<SpritePiece> pieces;
  SpriteDrawMode mode = type == Type::Sliced  ? SpriteDrawMode::Sliced
                        : type == Type::Tiled ? SpriteDrawMode::Tiled
                                              : SpriteDrawMode::Simple;
  buildSpritePieces(*sprite, r, mode, unitsPerPixel(*sprite), pieces);
  addSpritePieces(d.mesh, *sprite, pieces, r, false, false, c, d.toDevice);
  d.mesh.flush(d.device, sprite->image.get());
}

namespace {

// The filled part of a bar: `amount` of the rectangle from the origin side.
std::vector<Vec2> linearFill(Rect r, float amount, bool vertical, int origin) {
  if (vertical) {
    float h = r.height * amount;
    float y = origin == 1 ? r.y + r.height - h : r.y;
    return {{r.x, y}, {r.x + r.width, y}, {r.x + r.width, y + h}, {r.x, y + h}};
  }
  float w = r.width * amount;
  // Origin 1 fills from the far end: a width of 200 at 0.25 gives w = 50, starting 150 from the
  // left. Other values count as 0.
  float x = origin == 1 ? r.x + r.width - w : r.x;
  return {{x, r.y}, {x + w, r.y}, {x + w, r.y + r.height}, {x, r.y + r.height}};
}

// A radial fill's centre and the arc it may sweep, from its low angle to its high one.
struct Sweep {
  Vec2 centre;
  float lo = 0, hi = 360;
};

// Angles are in degrees, counter-clockwise from the right with y up. Each table is indexed by the
// origin, and centre and low angle belong together: Radial90 from the top left runs from 270 to
// 360, from straight down to straight right.
Sweep sweepOf(Image::FillMethod method, int origin, Rect r) {
  // Wraps into 0 to 3, for negative values too: 5 becomes 1 and -1 becomes 3.
  int o = ((origin % 4) + 4) % 4;
  float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  if (method == Image::FillMethod::Radial360) {
    float lo = std::array<float, 4>{270, 0, 90, 180}[o];
    return {{cx, cy}, lo, lo + 360};
  }
  if (method == Image::FillMethod::Radial180) {
    const Vec2 centres[4] = {{cx, bottom}, {left, cy}, {cx, top}, {right, cy}};
    float lo = std::array<float, 4>{0, -90, 180, 90}[o];
    return {centres[o], lo, lo + 180};
  }
  const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
  float lo = std::array<float, 4>{0, 270, 180, 90}[o];
  return {corners[o], lo, lo + 90};
}

// A fan from the centre of the sweep out to the rectangle's edge. Clockwise runs the arc from
// its high angle down, counter-clockwise from its low angle up.
std::vector<Vec2> radialFill(Rect r, Sweep arc, float amount, bool clockwise) {
  float sweep = (arc.hi - arc.lo) * amount;
  float from = clockwise ? arc.hi : arc.lo;
  float dir = clockwise ? -1.0f : 1.0f;
  // Offsets along the sweep: regular steps plus the corners, so the edge stays straight.
  std::vector<float> at;
  constexpr float kStepDegrees = 15;
  // Rounded up, so no step is wider than kStepDegrees: a sweep of 100 degrees takes 7 steps.
  int steps = std::max(1, static_cast<int>(std::ceil(sweep / kStepDegrees)));
  for (int i = 0; i <= steps; ++i)
    at.push_back(sweep * i / static_cast<float>(steps));
  float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
  for (Vec2 corner : {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}}) {
    Vec2 v = corner - arc.centre;
    // A corner that is the centre itself, as in Radial90, has no direction.
    if (v.sqrLength() < 1e-8f) continue;
    float angle = std::atan2(v.y, v.x) * kRad2Deg;
    // The distance from the start in the direction of travel. 720 keeps the value positive before
    // fmod: clockwise from 90, a corner at 45 is 45 degrees along.
    float off = std::fmod((angle - from) * dir + 720.0f, 360.0f);
    // The two ends of the sweep are already in the list, so only corners strictly between them are
    // added.
    if (off > 0 && off < sweep) at.push_back(off);
  }
  // The corners were appended last; unsorted, the outline would cross itself.
  std::sort(at.begin(), at.end());
  std::vector<Vec2> poly{arc.centre};
  for (float off : at)
    poly.push_back(exitPoint(r, arc.centre, from + dir * off));
  return poly;
}

}  // namespace

void Image::drawFilled(UiDraw& d, Rect r, Color c) {
  float amount = clamp01(fillAmount);
  if (amount <= 0) return;
  bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
  std::vector<Vec2> poly =
      linear ? linearFill(r, amount, fillMethod == FillMethod::Vertical, fillOrigin)
             : radialFill(r, sweepOf(fillMethod, fillOrigin, r), amount, fillClockwise);
  bool textured = sprite && sprite->image;
  std::vector<Vec2> device, uv;
  for (Vec2 p : poly) {
    device.push_back(d.toDevice(p));
    // The texture position follows the point's place in the full rectangle, so a partial fill
    // uncovers the picture instead of squeezing it.
    uv.push_back(textured ? spriteUv(*sprite, {(p.x - r.x) / r.width * sprite->rect.width,
                                               (p.y - r.y) / r.height * sprite->rect.height})
                          : Vec2{});
  }
  d.mesh.polygon(device, uv, c);
  d.mesh.flush(d.device, textured ? sprite->image.get() : nullptr);
}

}  // namespace engine
