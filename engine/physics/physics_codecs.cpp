/*
 * Reads physics settings from JSON: enumerations through readEnum(), small number structs through
 * readNumbers(). A struct codec fills a local value and assigns it to out after the whole object
 * has passed, so a failed read leaves out untouched even when some keys were already taken.
 */
#include "engine/physics/physics_codecs.hpp"

#include "engine/io/enum_codec.hpp"

#include <initializer_list>
#include <utility>

namespace engine {

namespace {

// Reads the listed number fields of an object; any other key is an error.
bool readNumbers(const nlohmann::json& j,
                 std::initializer_list<std::pair<const char*, float*>> fields, std::string& error) {
  // The comma operator stores the message first, then false is returned.
  if (!j.is_object()) return error = "expected an object", false;
  for (auto& [key, value] : j.items()) {
    float* slot = nullptr;
    // key is a std::string, so this compares text, not addresses; without a match slot stays null.
    for (auto& [name, target] : fields)
      if (key == name) slot = target;
    if (!slot) return error = "unknown key \"" + key + "\"", false;
    // Nothing is converted: "0.4" in quotes or true is refused.
    if (!value.is_number()) return error = "\"" + key + "\": expected a number", false;
    *slot = value.get<float>();
  }
  return true;
}

}  // namespace

bool FieldCodec<RigidbodyType2D>::read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext&,
                                       std::string& error) {
  return readEnum(j, out,
                  {{"Dynamic", RigidbodyType2D::Dynamic},
                   {"Kinematic", RigidbodyType2D::Kinematic},
                   {"Static", RigidbodyType2D::Static}},
                  error);
}

bool FieldCodec<CapsuleDirection2D>::read(const nlohmann::json& j, CapsuleDirection2D& out,
                                          LoadContext&, std::string& error) {
  return readEnum(
      j, out,
      {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}},
      error);
}

bool FieldCodec<std::optional<PhysicsMaterial2D>>::read(const nlohmann::json& j,
                                                        std::optional<PhysicsMaterial2D>& out,
                                                        LoadContext&, std::string& error) {
  // null empties the optional, whereas {} stores a material with its default values.
  if (j.is_null()) return out.reset(), true;
  // Starts from the defaults, which absent keys keep: {"friction": 0.2} leaves bounciness as it
  // was initialised.
  PhysicsMaterial2D m;
  if (!readNumbers(j, {{"friction", &m.friction}, {"bounciness", &m.bounciness}}, error))
    return false;
  out = m;
  return true;
}

bool FieldCodec<JointMotor2D>::read(const nlohmann::json& j, JointMotor2D& out, LoadContext&,
                                    std::string& error) {
  JointMotor2D m;
  if (!readNumbers(j, {{"motorSpeed", &m.motorSpeed}, {"maxMotorTorque", &m.maxMotorTorque}},
                   error))
    return false;
  out = m;
  return true;
}

bool FieldCodec<JointAngleLimits2D>::read(const nlohmann::json& j, JointAngleLimits2D& out,
                                          LoadContext&, std::string& error) {
  // min may exceed max here; HingeJoint2D orders the two when it hands them to Box2D.
  JointAngleLimits2D l;
  if (!readNumbers(j, {{"min", &l.min}, {"max", &l.max}}, error)) return false;
  out = l;
  return true;
}

}  // namespace engine
