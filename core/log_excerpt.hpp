#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A short, printable, quoted form of an outside text for a log line: at most `limit` bytes,
// bytes outside printable ASCII written as \xNN, "..." when cut.
std::string logExcerpt(std::string_view text, std::size_t limit = 48);
