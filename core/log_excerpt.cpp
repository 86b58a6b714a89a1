/*
 * Quotes a text byte by byte, escaping backslash and quote too, so the closing quote is
 * unmistakable.
 */
#include "core/log_excerpt.hpp"

#include <cstdio>

std::string logExcerpt(std::string_view text, std::size_t limit) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '"') {
      out += static_cast<char>(byte);
    } else {
      // Room for four characters, such as \x0a for a newline, plus the terminating zero.
      char escaped[5] = {};
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  out += '"';
  if (text.size() > limit) out += "...";
  return out;
}
