#pragma once

#include "engine/io/field_codec.hpp"
#include "engine/io/load_context.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

// A reference field names an object of the same file ("#id" or a name path); a component
// reference takes the first component of its type on that object. null leaves it empty.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, std::string& error) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return error = "expected a reference text", false;
    Ref<T>* slot = &out;
    ctx.defer(j.get<std::string>(), [slot](GameObject& target) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = &target;
        return true;
      } else {
        T* c = target.getComponent<T>();
        *slot = c;
        return c != nullptr;
      }
    });
    return true;
  }
};

}  // namespace engine
