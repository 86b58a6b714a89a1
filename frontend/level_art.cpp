/*
 * Finds the pictures a section needs by walking the JSON of its level scenes, then loads each as a
 * sprite. Walk::file parses one document and Walk::value descends through it, calling file again
 * for a string that names a template. One Walk serves all levels of the section, so a template
 * shared by ten levels is read once.
 */
#include "frontend/level_art.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "core/level_manager.hpp"
#include "engine/io/json_limits.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr std::string_view kPictures = "Sprites/";
constexpr std::string_view kTemplates = "Prefabs/";

struct Walk {
  // Repeats are allowed here; sectionPictures removes them at the end.
  std::vector<std::string> pictures;
  std::set<std::string> templatesSeen;

  void file(const std::string& path, const std::string& what) {
    auto text = engine::Resources::loadText(path);
    if (!text) {
      engine::Log::warning("loading", what + " has no scene file to look into");
      return;
    }
    std::string error;
    // A failed parse becomes a discarded value, so the single test below covers it.
    auto json = engine::parseJson(*text, error)
                    .value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    if (json.is_discarded()) {
      engine::Log::warning("loading", what + ": its scene file is not JSON");
      return;
    }
    value(json);
  }

  // Pictures named anywhere, and those of the templates the file builds on.
  void value(const nlohmann::json& v) {
    if (v.is_string()) {
      const auto& text = v.get_ref<const std::string&>();
      if (text.starts_with(kPictures)) pictures.push_back(text);
      // The name is recorded before its file is opened, which ends the recursion when templates
      // refer to each other in a circle.
      if (text.starts_with(kTemplates) && templatesSeen.insert(text).second)
        file(text, "template " + text);
    } else if (v.is_structured()) {
      // For an object this visits the values, so keys are not searched for paths.
      for (const auto& item : v)
        value(item);
    }
  }
};

}  // namespace

std::vector<std::string> sectionPictures(std::int32_t sectionIndex) {
  Walk walk;
  const auto& sections = LevelManager::levelData();
  if (sectionIndex < 0 || static_cast<std::size_t>(sectionIndex) >= sections.size()) return {};
  const LevelManager::Section& section = sections[static_cast<std::size_t>(sectionIndex)];
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(section.sceneName.size());
       ++level) {
    std::string scene = LevelManager::levelSceneName(section, level);
    walk.file("Scenes/" + scene, "level " + scene);
  }
  std::vector<std::string>& pictures = walk.pictures;
  // unique drops only equal neighbours, so sorting must come first: b, a, b becomes a, b, b and
  // then a, b.
  std::sort(pictures.begin(), pictures.end());
  pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
  // pictures is a reference into walk, so without the move the whole list would be copied.
  return std::move(pictures);
}

void decodeSectionPictures(std::int32_t sectionIndex) {
  // The returned sprite is not kept; the call is made for the decoding alone.
  for (const std::string& picture : sectionPictures(sectionIndex))
    engine::Resources::load<engine::Sprite>(picture);
}
