#pragma once

#include <optional>

#include "engine/io/field_codec.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {

// Enumerations read from their member name ("Kinematic") or their number.
template <>
struct FieldCodec<RigidbodyType2D> {
  static bool read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext&, std::string& error);
};
template <>
struct FieldCodec<CapsuleDirection2D> {
  static bool read(const nlohmann::json& j, CapsuleDirection2D& out, LoadContext&,
                   std::string& error);
};
// {"friction": 0.4, "bounciness": 0}; null for the default surface.
template <>
struct FieldCodec<std::optional<PhysicsMaterial2D>> {
  static bool read(const nlohmann::json& j, std::optional<PhysicsMaterial2D>& out, LoadContext&,
                   std::string& error);
};
// {"motorSpeed": 90, "maxMotorTorque": 10000}
template <>
struct FieldCodec<JointMotor2D> {
  static bool read(const nlohmann::json& j, JointMotor2D& out, LoadContext&, std::string& error);
};
// {"min": -45, "max": 45}
template <>
struct FieldCodec<JointAngleLimits2D> {
  static bool read(const nlohmann::json& j, JointAngleLimits2D& out, LoadContext&,
                   std::string& error);
};

}  // namespace engine
