#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bounds on the JSON the game reads from files. The parser itself keeps an explicit stack, but
// walking, copying and printing a value recurse, so a value nested without limit would
// overflow the stack there; shipped files nest 12 levels at most.
inline constexpr int kMaxJsonDepth = 128;
// Largest JSON file read; the biggest shipped one is under 70 KB.
inline constexpr std::size_t kMaxJsonFileBytes = 16u << 20;

// Parses text, refusing values nested deeper than maxDepth. On failure answers nullopt and
// says why in `error` (without the file's name, which the caller adds).
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error,
                                        int maxDepth = kMaxJsonDepth);

// Reads and parses a JSON file of at most kMaxJsonFileBytes.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error,
                                           int maxDepth = kMaxJsonDepth);

}  // namespace engine
