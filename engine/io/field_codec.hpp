/*
 * Chooses at compile time how a field of a given C++ type is read from JSON. TypeBuilder::field
 * calls FieldCodec<F>::read for the member's type; numbers, enumerations and vectors are handled
 * here as templates, the rest in .cpp files or beside their types. A type without a specialisation
 * fails to compile.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class LoadContext;

// Reads one field value from JSON. Specialise for new field types next to the type (sprites,
// sounds...). read() answers false and fills error when the value does not fit.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& j, bool& out, LoadContext&, std::string& error);
};
// The number is converted as by a cast, so 2.7 read into an int gives 2.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool read(const nlohmann::json& j, T& out, LoadContext&, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    out = j.get<T>();
    return true;
  }
};
// Takes the number alone. An enumeration that should also accept member names needs a full
// specialisation, which the compiler prefers to this one.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool read(const nlohmann::json& j, T& out, LoadContext&, std::string& error) {
    if (!j.is_number_integer()) return error = "expected an integer", false;
    out = static_cast<T>(j.get<std::underlying_type_t<T>>());
    return true;
  }
};
template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& error);
};
template <>
struct FieldCodec<Vec2> {
  static bool read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& error);
};
template <>
struct FieldCodec<Vec3> {
  static bool read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& error);
};
template <>
struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& out, LoadContext&, std::string& error);
};
// The old elements are dropped first, and a bad element leaves the vector partly filled. Errors
// gain the index at each level, so nested vectors report "[2] [0] expected a number".
template <class T>
struct FieldCodec<std::vector<T>> {
  static bool read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx,
                   std::string& error) {
    if (!j.is_array()) return error = "expected an array", false;
    out.clear();
    // Sized before reading because a Ref element hands its address to LoadContext::defer, to be
    // filled in later; growing the vector element by element would move the slots and leave those
    // addresses dangling.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::read(j[i], out[i], ctx, error)) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "..." + std::string.
        std::string where = "[";
        where.append(std::to_string(i)).append("] ").append(error);
        error = std::move(where);
        return false;
      }
    return true;
  }
};

}  // namespace engine

namespace engine {
struct TemplateRef;
template <>
struct FieldCodec<TemplateRef> {
  static bool read(const nlohmann::json& j, TemplateRef& out, LoadContext&, std::string& error);
};
}  // namespace engine
