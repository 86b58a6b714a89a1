#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace engine {

// Reads an enumeration from a scene file by member name ("Dynamic") or by number (0); error
// says why a value does not fit.
template <class E>
bool readEnum(const nlohmann::json& j, E& out,
              std::initializer_list<std::pair<const char*, E>> names, std::string& error) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    for (auto& [name, value] : names)
      if (static_cast<int>(value) == v) return out = value, true;
    return error = "no member numbered " + std::to_string(v), false;
  }
  if (j.is_string()) {
    for (auto& [name, value] : names)
      if (j.get<std::string>() == name) return out = value, true;
    return error = "no member named \"" + j.get<std::string>() + "\"", false;
  }
  return error = "expected a member name or number", false;
}

}  // namespace engine
