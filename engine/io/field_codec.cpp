/*
 * Reads the basic field types from JSON: flags, texts, vectors, colours and template paths. The
 * vector and colour codecs share numbers(), which accepts an array or an object with one-letter
 * keys. They read into a local array and assign the field once the whole value fits, so a refused
 * value leaves the field as it was.
 */
#include "engine/io/field_codec.hpp"

#include <cstdlib>

#include "engine/io/scene_files.hpp"

namespace engine {

bool FieldCodec<bool>::read(const nlohmann::json& j, bool& out, LoadContext&, std::string& error) {
  if (!j.is_boolean()) return error = "expected true or false", false;
  out = j.get<bool>();
  return true;
}

bool FieldCodec<std::string>::read(const nlohmann::json& j, std::string& out, LoadContext&,
                                   std::string& error) {
  if (!j.is_string()) return error = "expected a text", false;
  out = j.get<std::string>();
  return true;
}

namespace {
// Fills out in the order of keys, so out needs room for max floats and keys must name one per
// slot. Slots the JSON leaves out keep what the caller put there, which is how defaults work.
bool numbers(const nlohmann::json& j, float* out, std::size_t min, std::size_t max,
             const char* keys, std::string& error) {
  if (j.is_array()) {
    if (j.size() < min || j.size() > max)
      return error = "expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers",
             false;
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return error = "expected numbers", false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (std::size_t i = 0; keys[i]; ++i) {
      std::string key(1, keys[i]);
      if (!j.contains(key)) {
        // The first min keys are required and the rest optional: for "rgba" with min 3, a missing
        // "b" is an error and a missing "a" keeps the caller's value.
        if (i < min) return error = "missing \"" + key + "\"", false;
        continue;
      }
      if (!j[key].is_number()) return error = "\"" + key + "\" must be a number", false;
      out[i] = j[key].get<float>();
    }
    return true;
  }
  return error = "expected an array of numbers", false;
}
}  // namespace

bool FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& error) {
  float v[2] = {out.x, out.y};
  if (!numbers(j, v, 2, 2, "xy", error)) return false;
  out = {v[0], v[1]};
  return true;
}

bool FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& error) {
  // z starts at 0, not at the field's old value, so [3, 4] gives (3, 4, 0).
  float v[3] = {out.x, out.y, 0};
  if (!numbers(j, v, 2, 3, "xyz", error)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

// Colours are [r, g, b(, a)] in 0..1 or "#rrggbb" / "#rrggbbaa".
bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out, LoadContext&,
                             std::string& error) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return error = "expected \"#rrggbb\" or \"#rrggbbaa\"", false;
    // Two hex digits become 0..1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with
    // alpha 1 because the text has 7 characters.
    auto byte = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!numbers(j, v, 3, 4, "rgba", error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, LoadContext&,
                                   std::string& error) {
  // null clears the path, so a file can empty a template field.
  if (j.is_null()) return out.path.clear(), true;
  if (!j.is_string()) return error = "expected a template path", false;
  out.path = j.get<std::string>();
  return true;
}

}  // namespace engine
