#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/vec.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene.hpp"

namespace engine {

// Scene and template files (JSON) turned into objects through the component registry.
// Scenes are "Scenes/<name>" resources; templates are named by their resource path.
class SceneFiles {
 public:
  // Registers buildScene as the scene manager's builder.
  static void install();

  // Builds the objects of "Scenes/<name>" into the scene, without running hooks.
  static bool buildScene(const std::string& name, Scene& into);
  // Builds a template's object tree without running hooks (nullptr when it cannot be read).
  static std::unique_ptr<GameObject> buildTemplate(std::string_view path);
  // Builds from JSON text; file names the source in messages.
  static std::unique_ptr<GameObject> buildObject(const nlohmann::json& description,
                                                 const std::string& file);

  // Makes a live copy of a template under parent (or at the root of the active scene).
  static GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
  static GameObject* instantiate(std::string_view templatePath, Vec3 position, float rotation,
                                 GameObject* parent = nullptr);

  // Drops the parsed-file cache (tests that rewrite files).
  static void clearCache();
};

// A template named in a scene file: a resource path, instantiated on demand.
struct TemplateRef {
  std::string path;
  explicit operator bool() const { return !path.empty(); }
  GameObject* instantiate(GameObject* parent = nullptr) const {
    return SceneFiles::instantiate(path, parent);
  }
};

// Copies a live object tree (components through their registered fields), like a template.
// The copy is placed under parent, or at the root of the original's scene.
GameObject& cloneObject(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
