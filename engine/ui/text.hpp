#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A block of text in the element's rectangle: UTF-8, line feeds, wrapping at the
// rectangle's width, aligned by `alignment`, optionally shrunk to fit.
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

  Text();
  // Size the text needs on one line per paragraph.
  float preferredWidth() const;
  float preferredHeight() const;
  // The font size used at the last drawing (best fit may shrink it).
  int shownFontSize() const { return shownSize_; }

  void drawGraphic(UiDraw& draw) override;

 private:
  TextStyle styleFor(int size, float wrapWidth) const;
  std::string cacheKey_;
  std::shared_ptr<Bitmap> bitmap_;
  int shownSize_ = 0;
};

}  // namespace engine
