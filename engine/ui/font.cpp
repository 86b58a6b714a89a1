/*
 * Finds fonts by name, breaks text into lines and renders it into bitmaps with SDL_ttf. render()
 * has lines() wrap and measure the text, and both pick their font through forText(), so the
 * measured widths belong to the font that draws. Opened fonts sit in one cache for the whole
 * process, which get() fills and which also starts the font engine when first needed. A font
 * pointer handed out stays usable until reset() closes them all.
 */
#include "engine/ui/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace engine {

namespace {

struct SystemFont {
  const char* name;
  const char* regular;
  const char* bold;
};

// Debian's fonts-dejavu-core and fonts-wqy-microhei.
constexpr SystemFont kSystemFonts[] = {
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"WenQuanYiMicroHei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

// A font is opened at one pixel size, so each size and weight needs its own entry.
struct Key {
  std::string name;
  int size;
  bool bold;
  bool operator<(const Key& o) const {
    return std::tie(name, size, bold) < std::tie(o.name, o.size, o.bold);
  }
};

// Open fonts live as long as the process; closed at exit so nothing is left behind.
struct FontCache {
  std::map<Key, TTF_Font*> fonts;
  ~FontCache() { Fonts::reset(); }
};

std::map<Key, TTF_Font*>& cache() {
  static FontCache c;
  return c.fonts;
}

// A failed start is logged once but tried again on each call. get() returns before it touches the
// cache in that case, so a later success is not hidden by a stored null.
bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    static bool reported = false;
    if (!reported) Log::error("ui", std::string("no font engine: ") + TTF_GetError());
    reported = true;
    return false;
  }
  return true;
}

// Decodes UTF-8; a broken sequence reads as U+FFFD and moves on one byte.
std::vector<std::pair<char32_t, std::size_t>> codepoints(std::string_view s) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 110 is two bytes, 1110 three, 11110 four. 0
    // marks a byte that cannot start a sequence, such as a stray continuation byte.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back({0xFFFD, i});
      ++i;
      continue;
    }
    // Keeps the payload bits of the first byte; each further byte adds six. C3 A9 gives 3, then 3
    // * 64 + 0x29 = 0xE9.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The byte offset goes along with the code point so that units() can cut the original bytes.
    out.push_back({ok ? cp : 0xFFFD, i});
    // After a bad sequence only one byte is skipped, so a valid character that starts inside it is
    // still found.
    i += ok ? n : 1;
  }
  return out;
}

// Ideographs, kana and hangul may break anywhere; other scripts only at spaces.
bool isIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

int widthOf(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return w;
}

std::string trimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

// Pieces that stay together on a line: a word with its trailing spaces, or one character
// of a script that breaks anywhere.
std::vector<std::string> units(std::string_view para) {
  // "to  be" gives "to  " and "be". Joined again, the pieces are exactly the paragraph, so
  // wrapping loses nothing but the spaces trimmed at line ends.
  std::vector<std::string> out;
  auto cps = codepoints(para);
  std::string cur;
  bool curSpaces = false;
  for (std::size_t k = 0; k < cps.size(); ++k) {
    auto [cp, at] = cps[k];
    std::size_t end = k + 1 < cps.size() ? cps[k + 1].second : para.size();
    std::string ch(para.substr(at, end - at));
    if (isIdeographic(cp)) {
      // The word collected so far goes out first, to keep the pieces in reading order.
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      out.push_back(ch);
      curSpaces = false;
    } else if (cp == ' ') {
      cur += ch;
      curSpaces = true;
    } else {
      // A word is closed by the first character after its spaces, not by the space, so a run of
      // several spaces stays with the word before it.
      if (curSpaces) {
        out.push_back(cur);
        cur.clear();
        curSpaces = false;
      }
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

// Resources win over system fonts, and a regular resource is taken before any system bold. The
// path returned for bold may therefore be a regular face; get() finds out by comparing the two
// results.
std::optional<std::filesystem::path> Fonts::locate(std::string_view name, bool bold) {
  std::string n = name.empty() ? kDefault : std::string(name);
  if (bold)
    if (auto p = Resources::locate("Fonts/" + n + "-Bold", {".ttf", ".ttc", ".otf"})) return p;
  if (auto p = Resources::locate("Fonts/" + n, {".ttf", ".ttc", ".otf"})) return p;
  for (const SystemFont& f : kSystemFonts)
    if (n == f.name) {
      std::filesystem::path p = bold ? f.bold : f.regular;
      // The error_code overload reports a failed check as "not there" instead of throwing.
      std::error_code ec;
      if (std::filesystem::exists(p, ec)) return p;
    }
  return std::nullopt;
}

// The result is stored under the key that was asked for, even when it is the fallback font or
// null, so a missing font is searched for once per size and weight.
TTF_Font* Fonts::get(std::string_view name, int size, bool bold) {
  if (!ensureTtf()) return nullptr;
  // Clamped before the key is made, so 0 and -3 share the entry of size 1.
  size = std::clamp(size, 1, 512);
  Key key{name.empty() ? kDefault : std::string(name), size, bold};
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second;
  TTF_Font* font = nullptr;
  auto file = locate(key.name, bold);
  if (file) font = TTF_OpenFont(file->string().c_str(), size);
  // A family without a bold face of its own (the CJK one) is emboldened by the font engine,
  // so its text looks as heavy as the bold Latin beside it.
  if (font && bold && file == locate(key.name, false)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (!font) {
    static std::set<std::string> reported;
    // Reported by name alone, so the same missing font at another size stays quiet.
    if (reported.insert(key.name).second)
      Log::error("ui", "font \"" + key.name + "\" " +
                           (file ? "cannot be opened: " + std::string(TTF_GetError())
                                 : std::string("not found")));
    // The default does not fall back to itself, which ends the recursion.
    if (key.name != kDefault) font = get(kDefault, size, bold);
  }
  c[key] = font;
  return font;
}

// One font serves the whole text; fonts are not mixed within it. ASCII is taken as present, and
// the first other character the primary lacks decides: the CJK font if it opens, otherwise the
// primary after all.
TTF_Font* Fonts::forText(std::string_view text, const TextStyle& style) {
  TTF_Font* primary = get(style.font, style.size, style.bold);
  if (!primary) return nullptr;
  for (auto [cp, at] : codepoints(text)) {
    if (cp < 0x80) continue;
    if (!TTF_GlyphIsProvided32(primary, cp)) {
      if (TTF_Font* cjk = get(kCjk, style.size, style.bold)) return cjk;
      break;
    }
  }
  return primary;
}

bool Fonts::breaksAnywhere(char32_t c) {
  return isIdeographic(c);
}

std::vector<char32_t> Fonts::decode(std::string_view text) {
  std::vector<char32_t> out;
  for (auto [cp, at] : codepoints(text))
    out.push_back(cp);
  return out;
}

std::vector<std::string> Fonts::lines(std::string_view text, const TextStyle& style,
                                      Vec2* blockSize) {
  std::vector<std::string> out;
  TTF_Font* font = forText(text, style);
  if (!font) {
    if (blockSize) *blockSize = {};
    return out;
  }
  std::size_t start = 0;
  // The "<=" lets a final line feed open one more line: "a\n" gives "a" and an empty line, and an
  // empty text gives one empty line.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
    // Text with CR LF line ends would otherwise carry the CR into the line.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (style.wrapWidth <= 0) {
      out.emplace_back(para);
    } else {
      std::string line;
      for (const std::string& u : units(para)) {
        std::string candidate = line + u;
        // Measured without trailing spaces, so a word is not pushed down just because the space
        // after it crosses the edge.
        if (widthOf(font, trimEnd(candidate)) <= style.wrapWidth) {
          line = candidate;
          continue;
        }
        // A word wider than the line keeps its own line whole: a text never breaks
        // inside a word (it is shrunk to fit instead).
        if (!line.empty()) out.push_back(trimEnd(line));
        line = u;
      }
      out.push_back(trimEnd(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (blockSize) {
    float w = 0;
    for (auto& l : out)
      w = std::max(w, static_cast<float>(widthOf(font, l)));
    // Line skips separate the lines and the last one adds the full font height: three lines with a
    // skip of 20 and a height of 18 take 2 * 20 + 18 = 58.
    float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    float h = out.empty() ? 0
                          : skip * static_cast<float>(out.size() - 1) +
                                static_cast<float>(TTF_FontHeight(font));
    *blockSize = {w, h};
  }
  return out;
}

namespace {

// Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128.
std::uint8_t byteOf(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Lays a rendered line onto the block: "over" blending of one colour with the glyph's alpha.
void blendLine(SDL_Surface* raw, Bitmap& out, int x0, int y0, Color c) {
  // RGBA32 puts the bytes in the order R, G, B, A on every platform, so the alpha is the fourth
  // byte below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  SDL_LockSurface(s);
  const float cr = c.r, cg = c.g, cb = c.b;
  for (int y = 0; y < s->h; ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= out.height()) continue;
    const std::uint8_t* src = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= out.width()) continue;
      float a = static_cast<float>(src[x * 4 + 3]) / 255.0f * c.a;
      // Leaving clear pixels alone also keeps oa above zero for the division in mixC.
      if (a <= 0) continue;
      std::uint8_t* dst = out.pixels() + (static_cast<std::size_t>(ty) * out.width() + tx) * 4;
      float da = static_cast<float>(dst[3]) / 255.0f;
      // Colours are stored without alpha multiplied in, so the mix is divided by the combined
      // alpha. White at 0.5 over opaque black: oa = 1, each channel 0.5, stored as 128.
      float oa = a + da * (1 - a);
      auto mixC = [&](std::uint8_t d, float sc) {
        return byteOf((sc * a + static_cast<float>(d) / 255.0f * da * (1 - a)) / oa);
      };
      dst[0] = mixC(dst[0], cr);
      dst[1] = mixC(dst[1], cg);
      dst[2] = mixC(dst[2], cb);
      dst[3] = byteOf(oa);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace

// Returns null when there is no font or the block has no area, as for an empty text.
std::shared_ptr<Bitmap> Fonts::render(std::string_view text, const TextStyle& style, Color fill,
                                      Color ring) {
  Vec2 block;
  auto ls = lines(text, style, &block);
  TTF_Font* font = forText(text, style);
  if (!font || block.x <= 0 || block.y <= 0) return nullptr;
  const int ow = std::clamp(style.outline, 0, 16);
  // Without a ring the fill colour is ignored: the glyphs stay white, to be coloured when drawn.
  if (ow == 0) fill = {1, 1, 1, 1};
  auto out = std::make_shared<Bitmap>(static_cast<int>(std::ceil(block.x)) + 2 * ow,
                                      static_cast<int>(std::ceil(block.y)) + 2 * ow);
  float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  float fx = anchorFractions(style.alignment).x;
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].empty()) continue;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, ls[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    // The alignment fraction shares out the free width: a 60 pixel line centred in a block of 100
    // starts at 20, plus the outline margin.
    int x0 = static_cast<int>(std::round((block.x - static_cast<float>(glyphs->w)) * fx)) + ow;
    int y0 = static_cast<int>(std::round(skip * static_cast<float>(i))) + ow;
    if (ow > 0) {
      // The outlined glyphs are the plain ones grown by the outline on every side.
      TTF_SetFontOutline(font, ow);
      if (SDL_Surface* outer =
              TTF_RenderUTF8_Blended(font, ls[i].c_str(), SDL_Color{255, 255, 255, 255})) {
        // The ring goes down first so the glyphs cover its middle, and it is shifted back by the
        // outline so that both line up.
        blendLine(outer, *out, x0 - ow, y0 - ow, ring);
        SDL_FreeSurface(outer);
      }
      // The font is shared through the cache: an outline left on would change the next line and
      // every later text measured or drawn with it.
      TTF_SetFontOutline(font, 0);
    }
    blendLine(glyphs, *out, x0, y0, fill);
    SDL_FreeSurface(glyphs);
  }
  out->touched();
  return out;
}

void Fonts::reset() {
  // A missing font falls back to the default, so one font can sit under several keys.
  std::set<TTF_Font*> open;
  for (auto& [k, f] : cache())
    if (f) open.insert(f);
  for (TTF_Font* f : open)
    TTF_CloseFont(f);
  // Emptied after closing, so the next get() opens the files again instead of returning closed
  // fonts.
  cache().clear();
}

}  // namespace engine
