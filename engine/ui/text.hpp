#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/bitmap.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A block of text in the element's rectangle: UTF-8, line feeds, wrapping at the
// rectangle's width (never inside a word), aligned by `alignment`. Text too big for its
// rectangle is set smaller, down to `resizeTextMinSize`; with best fit it is set at the
// largest size from `resizeTextMaxSize` down that fits.
class Text : public Graphic {
 public:
  enum class FontStyle { Normal = 0, Bold = 1 };
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  std::string text = {};
  std::string font = {};  // empty: DejaVu Sans (WenQuanYi Micro Hei for CJK)
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // A ring around the glyphs for labels over the level or bright pictures; 0: none.
  int outlineWidth = 0;
  Color outlineColor = {0.149f, 0.137f, 0.227f, 1.0f};

  Text();
  // Size the text needs on one line per paragraph.
  float preferredWidth() const;
  float preferredHeight() const;
  // The font size used at the last drawing (fitting may shrink it).
  int shownFontSize() const { return shownSize_; }

  // How the text is set in a rectangle: the size chosen, its lines, the block they take, and
  // whether that block fits (at the smallest size allowed it may still not).
  struct Fit {
    int size = 0;
    std::vector<std::string> lines;
    Vec2 block;
    bool fits = true;
  };
  Fit fitIn(Rect r) const;

  void drawGraphic(UiDraw& draw) override;

 private:
  TextStyle styleFor(int size, float wrapWidth) const;
  float wrapWidthIn(Rect r) const;
  std::string cacheKey_;
  std::string fitKey_;
  int fitSize_ = 0;
  std::shared_ptr<Bitmap> bitmap_;
  int shownSize_ = 0;
};

}  // namespace engine
