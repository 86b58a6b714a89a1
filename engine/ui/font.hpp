#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/ui/layout_group.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// What a block of text should look like.
struct TextStyle {
  std::string font = {};  // name; empty for the default
  int size = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  float wrapWidth = 0;  // 0: lines break only at line feeds
  // A ring of this many pixels around every glyph, so the text reads over any background.
  int outline = 0;
};

// Fonts by name, from "Fonts/<name>" resources first, then the system's fonts. The default
// is DejaVu Sans; text with characters it lacks (Chinese, Japanese, Korean) is set in
// WenQuanYi Micro Hei.
class Fonts {
 public:
  static constexpr const char* kDefault = "DejaVuSans";
  static constexpr const char* kCjk = "WenQuanYiMicroHei";

  static std::optional<std::filesystem::path> locate(std::string_view name, bool bold);
  // Open font at a pixel size, cached; null (logged once) when it cannot be opened.
  static TTF_Font* get(std::string_view name, int size, bool bold);
  // The font that can show every character of the text: the asked one, else the CJK one.
  static TTF_Font* forText(std::string_view text, const TextStyle& style);

  // Lines of the text after wrapping, and the size the block takes in pixels. Lines break at
  // spaces and between ideographs, never inside a word: a word wider than the wrap width
  // stands alone on a line that is wider than asked.
  static std::vector<std::string> lines(std::string_view text, const TextStyle& style,
                                        Vec2* blockSize);
  // White text on transparent, lines aligned inside the block; tint it when drawing. With an
  // outline the block grows by the outline on every side, and the ring is drawn in `ring`
  // around glyphs of colour `fill` (the picture is then drawn untinted).
  static std::shared_ptr<Bitmap> render(std::string_view text, const TextStyle& style,
                                        Color fill = {1, 1, 1, 1}, Color ring = {0, 0, 0, 1});

  // Whether a line may break before or after this character (ideographs, kana, hangul).
  static bool breaksAnywhere(char32_t c);
  // UTF-8 to code points; a broken sequence reads as U+FFFD.
  static std::vector<char32_t> decode(std::string_view text);

  static void reset();
};

}  // namespace engine
