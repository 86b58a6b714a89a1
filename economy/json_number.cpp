/*
 * Converts JSON numbers to fixed C++ types, giving nullopt where the value would not fit.
 */
#include "economy/json_number.hpp"

#include <cmath>
#include <limits>

std::optional<std::int64_t> wholeNumber(const nlohmann::json& j) {
  // Tested first because is_number_integer is also true for unsigned values. Reading
  // 9223372036854775808 straight as int64_t would wrap to a negative number.
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Well inside the 64-bit range, so the conversion below is exact and defined.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
      return static_cast<std::int64_t>(d);
    }
  }
  return std::nullopt;
}

std::optional<float> floatNumber(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  double d = j.get<double>();
  // Checked as a double before narrowing: 1e39 exceeds the float maximum and gives nullopt, while
  // 0.1 passes and is rounded to the nearest float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}
