/*
 * Checks text from choosing a font and breaking lines up to labels shrunk, outlined and aligned on
 * screen. Tests of Fonts call it directly with a TextStyle and need no scene. Tests of the Text
 * component build a canvas, run a frame and draw it before they read the size shown. Widths depend
 * on the font, so most limits are taken from a measurement made first and not written as fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/render/presentation_fixture.hpp"

namespace presentation_test {
namespace {

using namespace engine;

class TextTest : public PresentationTest {};

TEST_F(TextTest, EveryLanguageGetsAFontThatHasItsCharacters) {
  TextStyle style;
  style.size = 20;
  struct Case {
    const char* text;
    bool cjk;
  };
  const Case cases[] = {{"Level 12", false},
                        {"Уровень 12", false},
                        {"レベル 12", true},
                        {"第12关", true},
                        {"레벨 12", true}};
  TTF_Font* latin = Fonts::forText("Level", style);
  ASSERT_NE(latin, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TTF_Font* f = Fonts::forText(c.text, style);
    ASSERT_NE(f, nullptr);
    // Comparing pointers works because the same font and size give the same handle. Cyrillic must
    // share the Latin font, while the Chinese, Japanese and Korean samples must get another.
    EXPECT_EQ(f != latin, c.cjk);
    auto bitmap = Fonts::render(c.text, style);
    ASSERT_TRUE(bitmap);
    EXPECT_GT(bitmap->width(), 20);
  }
}

TEST_F(TextTest, LinesBreakAtFeedsAtSpacesAndBetweenIdeographs) {
  TextStyle style;
  style.size = 16;
  Vec2 one, wrapped;
  // The style has no wrap width yet, so this measures the text on one line; the wrap width below
  // is a share of it.
  auto single = Fonts::lines("alpha beta gamma", style, &one);
  EXPECT_EQ(single.size(), 1u);
  style.wrapWidth = one.x * 0.6f;
  auto lines = Fonts::lines("alpha beta gamma", style, &wrapped);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "alpha beta");
  // The space at the break belongs to neither line.
  EXPECT_EQ(lines[1], "gamma");
  EXPECT_LE(wrapped.x, style.wrapWidth);

  style.wrapWidth = 0;
  // Without a wrap width only the line feeds break. The empty line between the two feeds counts,
  // which makes four.
  EXPECT_EQ(Fonts::lines("one\ntwo\n\nfour", style, nullptr).size(), 4u);

  Vec2 cjk;
  Fonts::lines("这是一个很长的句子没有空格", style, &cjk);
  // Half the measured width forces a break although the sentence has no spaces.
  style.wrapWidth = cjk.x / 2;
  auto cjkLines = Fonts::lines("这是一个很长的句子没有空格", style, nullptr);
  EXPECT_GE(cjkLines.size(), 2u);
}

TEST_F(TextTest, BestFitShrinksTextIntoItsRectangle) {
  camera();
  GameObject& c = canvas();
  GameObject& o = uiBox(c, "title", {60, 20});
  auto* t = o.addComponent<Text>();
  t->text = "A rather long title";
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 4;
  t->resizeTextMaxSize = 40;
  t->color = {1, 1, 1, 1};
  frames(1);
  // The picture itself is not used; the text is drawn so that its shown size is settled before it
  // is read.
  frame();
  EXPECT_GT(t->shownFontSize(), 3);
  EXPECT_LT(t->shownFontSize(), 20);
}

TEST_F(TextTest, AWordWiderThanTheLineIsNeverBroken) {
  TextStyle style;
  style.size = 20;
  Vec2 word;
  Fonts::lines("GRATISPREIS", style, &word);
  // The limit is narrower than the long word, which must then stand whole on its own line and
  // stick out.
  style.wrapWidth = word.x * 0.6f;
  auto lines = Fonts::lines("EIN GRATISPREIS", style, nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"EIN", "GRATISPREIS"}));
}

// Labels too big for their rectangle are set smaller (down to the minimum), whole words kept.
TEST_F(TextTest, TextTooBigForItsRectangleShrinksToFit) {
  camera();
  GameObject& c = canvas();
  struct Case {
    const char* text;
    Vec2 box;
    Text::HorizontalWrapMode wrap;
    int minSize;
    // False where even minSize is too big for the box; the text then stays at the minimum and runs
    // over.
    bool fits;
  };
  const Case cases[] = {
      {"GRATISPREIS", {90, 40}, Text::HorizontalWrapMode::Wrap, 10, true},
      {"ÜBERSPRINGEN", {90, 40}, Text::HorizontalWrapMode::Overflow, 10, true},
      {"three short words", {120, 40}, Text::HorizontalWrapMode::Wrap, 10, true},
      {"GRATISPREIS", {20, 40}, Text::HorizontalWrapMode::Wrap, 10, false},  // at the floor
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    GameObject& o = uiBox(c, k.text, k.box);
    auto* t = o.addComponent<Text>();
    t->text = k.text;
    t->fontSize = 32;
    t->resizeTextMinSize = k.minSize;
    t->horizontalOverflow = k.wrap;
    t->color = {1, 1, 1, 1};
    frames(1);
    frame();
    // Asks for the fit again with the same rectangle; the size drawn above must be the same as
    // this result.
    Text::Fit fit = t->fitIn(t->rect());
    EXPECT_EQ(fit.fits, k.fits);
    EXPECT_EQ(t->shownFontSize(), fit.size);
    EXPECT_LT(fit.size, 32);
    EXPECT_GE(fit.size, k.minSize);
    for (const std::string& line : fit.lines)
      EXPECT_NE(std::string(k.text).find(line), std::string::npos) << "whole words: " << line;
    // Only a label that fits is held to the width of its box, with half a pixel of slack.
    if (k.fits) {
      EXPECT_LE(fit.block.x, k.box.x + 0.5f);
    }
    engine::destroy(o);
  }
  // The opposite case: with room to spare, the size must not be touched.
  GameObject& roomy = uiBox(c, "roomy", {400, 80});
  auto* t = roomy.addComponent<Text>();
  t->text = "OK";
  t->fontSize = 32;
  t->color = {1, 1, 1, 1};
  frames(1);
  frame();
  EXPECT_EQ(t->shownFontSize(), 32) << "a text that fits keeps its size";
}

// Adds up the alpha of the whole bitmap as a measure of how heavy the text is, whatever its
// colour.
float inkOf(const Bitmap& b) {
  float sum = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      sum += b.pixel(x, y).a;
  return sum;
}

// The CJK font has no bold face; bold text in it must still be heavier than regular text.
TEST_F(TextTest, BoldCjkIsHeavierThanRegular) {
  for (const char* text : {"提示", "ヒント", "힌트", "HINT"}) {
    SCOPED_TRACE(text);
    TextStyle regular;
    regular.size = 30;
    TextStyle bold = regular;
    bold.bold = true;
    // Only the bold flag differs, so at least 15 percent more ink must come from the heavier face.
    auto a = Fonts::render(text, regular), b = Fonts::render(text, bold);
    ASSERT_TRUE(a && b);
    EXPECT_GT(inkOf(*b), inkOf(*a) * 1.15f);
  }
}

// An outlined white label keeps white glyphs inside a dark ring, on any background.
TEST_F(TextTest, OutlinedTextHasADarkRingAroundLightGlyphs) {
  TextStyle style;
  style.size = 40;
  style.bold = true;
  auto plain = Fonts::render("I", style);
  style.outline = 3;
  auto ringed = Fonts::render("I", style, {1, 1, 1, 1}, {0, 0, 0, 1});
  ASSERT_TRUE(plain && ringed);
  // The outline of 3 pixels is added on both sides, so width and height grow by 6.
  EXPECT_EQ(ringed->width(), plain->width() + 6);
  EXPECT_EQ(ringed->height(), plain->height() + 6);
  int dark = 0, light = 0;
  for (int y = 0; y < ringed->height(); ++y)
    for (int x = 0; x < ringed->width(); ++x) {
      Color c = ringed->pixel(x, y);
      // Leaves out the half-transparent pixels at the smoothed edges; tones between the two limits
      // below count as neither dark nor light.
      if (c.a < 0.9f) continue;
      if (c.r < 0.2f) ++dark;
      if (c.r > 0.8f) ++light;
    }
  EXPECT_GT(light, 50);
  EXPECT_GT(dark, 50);
}

TEST_F(TextTest, AlignedTextIsDrawnInItsCorner) {
  camera();
  GameObject& c = canvas();
  // The label is as big as the screen, so only the alignment decides where the text appears.
  GameObject& o = uiBox(c, "label", {kWidth, kHeight});
  auto* t = o.addComponent<Text>();
  t->text = "WWW";
  t->fontSize = 20;
  t->color = {1, 1, 1, 1};
  t->alignment = TextAnchor::LowerRight;
  frames(1);
  Bitmap b = frame();
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (at(b, x, y).r > 0.5f) return true;
    return false;
  };
  // Rows count from the bottom, so this is the right half of the lowest 25 rows. The check after
  // it covers the whole upper half.
  EXPECT_TRUE(litIn(kWidth / 2, 0, kWidth, 25));
  EXPECT_FALSE(litIn(0, kHeight / 2, kWidth, kHeight));
}

}  // namespace
}  // namespace presentation_test
