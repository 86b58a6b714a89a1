#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

// Numbers as the cached configuration files may write them.

// An integer, or a number with no fraction (10.0 is as good as 10); nullopt otherwise.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& j);
// A number that fits a 32-bit float; nullopt for anything else.
std::optional<float> floatNumber(const nlohmann::json& j);
