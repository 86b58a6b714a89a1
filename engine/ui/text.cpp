/*
 * Chooses a font size for a text, renders it to a bitmap and draws that as one quad. drawGraphic
 * asks fitIn for the size, then styleFor builds the style for Fonts. Two string keys guard the
 * costly steps, one for the fitted size and one for the bitmap, so an unchanged text goes straight
 * to placing its quad. The chosen size is part of the bitmap's key, so the fit has to be settled
 * first.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/io/component_registry.hpp"

namespace engine {

SPLASH_COMPONENT(Text)
    .field("text", &Text::text)
    .field("font", &Text::font)
    .field("fontSize", &Text::fontSize)
    .field("fontStyle", &Text::fontStyle)
    .field("alignment", &Text::alignment)
    .field("lineSpacing", &Text::lineSpacing)
    .field("horizontalOverflow", &Text::horizontalOverflow)
    .field("verticalOverflow", &Text::verticalOverflow)
    .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
    .field("resizeTextMinSize", &Text::resizeTextMinSize)
    .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
    .field("outlineWidth", &Text::outlineWidth)
    .field("outlineColor", &Text::outlineColor)
    .field("color", &Text::color)
    .field("raycastTarget", &Text::raycastTarget);

Text::Text() {
  color = {0.196f, 0.196f, 0.196f, 1.0f};
}

TextStyle Text::styleFor(int size, float wrapWidth) const {
  return {font,        size,      fontStyle == FontStyle::Bold, alignment,
          lineSpacing, wrapWidth, std::max(0, outlineWidth)};
}

float Text::preferredWidth() const {
  Vec2 block;
  Fonts::lines(text, styleFor(fontSize, 0), &block);
  return block.x;
}

float Text::preferredHeight() const {
  Vec2 block;
  Fonts::lines(text, styleFor(fontSize, 0), &block);
  return block.y;
}

float Text::wrapWidthIn(Rect r) const {
  // Zero stands for no wrapping, as in the preferred sizes.
  return horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0;
}

// Tries sizes from hi down one by one and returns the first that fits, or the result at lo with
// fits false. Size 14 with minimum 10 tries 14 to 10; size 8 with the same minimum tries only 8,
// since lo never exceeds fontSize here. Best fit ignores fontSize and starts from
// resizeTextMaxSize.
Text::Fit Text::fitIn(Rect r) const {
  float wrap = wrapWidthIn(r);
  int hi = fontSize, lo = std::min(fontSize, std::max(1, resizeTextMinSize));
  if (resizeTextForBestFit) {
    lo = std::max(1, resizeTextMinSize);
    hi = std::max(lo, resizeTextMaxSize);
  }
  Fit fit;
  for (int s = hi;; --s) {
    fit.size = s;
    fit.lines = Fonts::lines(text, styleFor(s, wrap), &fit.block);
    // The ring adds its width on both sides, so width 2 makes the block 4 larger each way.
    fit.block += Vec2{2.0f, 2.0f} * static_cast<float>(std::max(0, outlineWidth));
    // Width is checked even when wrapping is off, so a long single line shrinks too. Half a pixel
    // of excess is tolerated.
    fit.fits = fit.block.x <= r.width + 0.5f &&
               (verticalOverflow == VerticalWrapMode::Overflow || fit.block.y <= r.height + 0.5f);
    if (fit.fits || s <= lo) return fit;
  }
}

void Text::drawGraphic(UiDraw& d) {
  Rect r = rect();
  Color c = drawColor(d.alpha);
  if (text.empty() || c.a <= 0 || r.width <= 0) return;
  float wrap = wrapWidthIn(r);
  std::string fitKey =
      text + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' +
      std::to_string(static_cast<int>(fontStyle)) + '\x1f' + std::to_string(r.width) + '\x1f' +
      std::to_string(r.height) + '\x1f' + std::to_string(lineSpacing) + '\x1f' +
      std::to_string(static_cast<int>(horizontalOverflow)) +
      std::to_string(static_cast<int>(verticalOverflow)) + std::to_string(resizeTextForBestFit) +
      '\x1f' + std::to_string(resizeTextMinSize) + '\x1f' + std::to_string(resizeTextMaxSize);
  // Each size tried lays the whole text out again, so the search is repeated only when the key
  // differs. The separators keep neighbouring values from running together into the same key.
  if (fitKey != fitKey_) {
    fitSize_ = fitIn(r).size;
    fitKey_ = std::move(fitKey);
  }
  int size = fitSize_;
  TextStyle style = styleFor(size, wrap);
  // The colour is left out for plain text because it is applied as a tint when drawn, so a colour
  // change reuses the bitmap.
  std::string key = text + '\x1f' + font + '\x1f' + std::to_string(size) + '\x1f' +
                    std::to_string(static_cast<int>(fontStyle)) + '\x1f' +
                    std::to_string(static_cast<int>(alignment)) + '\x1f' + std::to_string(wrap) +
                    '\x1f' + std::to_string(lineSpacing);
  const bool ringed = outlineWidth > 0;
  if (ringed) {
    // The ring has its own colour, so the picture carries both and is drawn untinted.
    key += '\x1f' + std::to_string(outlineWidth);
    for (float v : {c.r, c.g, c.b, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a})
      key += ',' + std::to_string(v);
  }
  if (key != cacheKey_) {
    // The ringed picture is rendered with text alpha 1, and alpha is not in its key, so a fade
    // does not render it again.
    bitmap_ = ringed ? Fonts::render(text, style, {c.r, c.g, c.b, 1}, outlineColor)
                     : Fonts::render(text, style);
    cacheKey_ = key;
    shownSize_ = size;
  }
  if (!bitmap_) return;
  // White leaves the picture's own colours alone and passes on only the fade.
  if (ringed) c = {1, 1, 1, c.a};
  float w = static_cast<float>(bitmap_->width()), h = static_cast<float>(bitmap_->height());
  Vec2 f = anchorFractions(alignment);
  // A 120-wide picture centred in a 200-wide rectangle starts 40 in; a wider one gives a negative
  // remainder and sticks out by the same fractions.
  float x = r.x + (r.width - w) * f.x;
  float y = r.y + (r.height - h) * f.y;
  // Pixel-aligned so small text stays sharp on the unscaled canvas.
  x = std::round(x);
  y = std::round(y);
  float v0 = 0, v1 = 1, visibleH = h;
  if (verticalOverflow == VerticalWrapMode::Truncate && h > r.height + 0.5f) {
    // Keep the lines that fit, from the top.
    visibleH = r.height;
    y = r.y;
    // v runs from 0 at the picture's top, so height 100 in a 60-high rectangle shows v 0 to 0.6.
    v1 = visibleH / h;
  }
  d.mesh.quad({d.toDevice({x, y}), d.toDevice({x + w, y}), d.toDevice({x + w, y + visibleH}),
               d.toDevice({x, y + visibleH})},
              {Vec2{0, v1}, Vec2{1, v1}, Vec2{1, v0}, Vec2{0, v0}}, c);
  d.mesh.flush(d.device, bitmap_.get());
}

}  // namespace engine
