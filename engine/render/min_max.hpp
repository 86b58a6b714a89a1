#pragma once

#include "engine/io/field_codec.hpp"

namespace engine {

// A value picked between min and max (equal for a constant). In scene files a number or
// [min, max].
struct MinMax {
  float min = 0;
  float max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  constexpr float at(float t) const { return min + (max - min) * t; }
  constexpr bool operator==(const MinMax&) const = default;
};

template <>
struct FieldCodec<MinMax> {
  static bool read(const nlohmann::json& j, MinMax& out, LoadContext&, std::string& error) {
    if (j.is_number()) return out = MinMax(j.get<float>()), true;
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
      return out = MinMax(j[0].get<float>(), j[1].get<float>()), true;
    return error = "expected a number or [min, max]", false;
  }
};

}  // namespace engine
