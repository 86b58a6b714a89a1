#include "engine/render/sprite.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/json_limits.hpp"
#include "engine/io/load_context.hpp"
#include "engine/render/graphics.hpp"
#include "engine/res/resources.hpp"
#include "engine/system/log.hpp"

namespace engine {

Rect Sprite::bounds() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

std::shared_ptr<Sprite> Sprite::fromImage(std::shared_ptr<Bitmap> image, std::string name,
                                          float pixelsPerUnit) {
  if (!image) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->rect = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
  s->image = std::move(image);
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

namespace {

void applySettings(const nlohmann::json& j, Sprite& sprite) {
  auto numbers = [&](const char* key, std::size_t n) {
    if (!j.contains(key)) return false;
    const auto& v = j[key];
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v)
      if (!e.is_number()) return false;
    return true;
  };
  for (const char* key : {"pixelsPerUnit", "ppu"})
    if (j.contains(key) && j[key].is_number() && j[key].get<float>() > 0)
      sprite.pixelsPerUnit = j[key].get<float>();
  if (numbers("pivot", 2)) sprite.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
  if (numbers("border", 4))
    sprite.border = {j["border"][0].get<float>(), j["border"][1].get<float>(),
                     j["border"][2].get<float>(), j["border"][3].get<float>()};
}

// The resource path of a file under one of the resource roots ("Sprites/UI/star"). Files come
// from Resources::locate, which joins root and path, so the plain comparison almost always
// answers; resolving links and dots costs system calls per path part, so it is the fallback.
std::string resourcePathOf(const std::filesystem::path& file) {
  auto under = [](const std::filesystem::path& f, const std::filesystem::path& root) {
    auto rel = f.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." ? rel.replace_extension().generic_string()
                                                : std::string();
  };
  const auto roots = Resources::roots();
  for (const auto& root : roots)
    if (std::string found = under(file, root); !found.empty()) return found;
  std::error_code ec;
  auto full = std::filesystem::weakly_canonical(file, ec);
  for (const auto& root : roots)
    if (std::string found = under(full, std::filesystem::weakly_canonical(root, ec));
        !found.empty())
      return found;
  return {};
}

// "Sprites/manifest", parsed once per resource cache like any other resource.
struct SpriteManifest {
  nlohmann::json json;
};

std::shared_ptr<SpriteManifest> readManifest(const std::filesystem::path& file) {
  auto manifest = std::make_shared<SpriteManifest>();
  std::string error;
  manifest->json = readJsonFile(file.string(), error)
                       .value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  if (!manifest->json.is_object()) Log::warning("render", "Sprites/manifest is not a JSON object");
  return manifest;
}

// Settings of a sprite: "<name>.sprite.json" next to the picture, else its entry in the
// "Sprites/manifest" resource ({"sprites": {"Sprites/UI/star": {"ppu", "pivot", "border"}}}).
void readSettings(const std::filesystem::path& file, Sprite& sprite) {
  std::filesystem::path meta = file;
  meta.replace_extension(".sprite.json");
  if (std::error_code ec; std::filesystem::exists(meta, ec)) {
    std::string error;
    nlohmann::json j = readJsonFile(meta.string(), error)
                           .value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    if (j.is_object())
      applySettings(j, sprite);
    else
      Log::warning("render", meta.string() + ": not a JSON object; sprite keeps its defaults");
    return;
  }
  static const bool registered = [] {
    Resources::registerKind<SpriteManifest>({".json"}, readManifest);
    return true;
  }();
  (void)registered;
  auto loaded = Resources::load<SpriteManifest>("Sprites/manifest");
  if (!loaded || !loaded->json.is_object()) return;
  const nlohmann::json& manifest = loaded->json;
  if (manifest.contains("ppu") && manifest["ppu"].is_number() && manifest["ppu"].get<float>() > 0)
    sprite.pixelsPerUnit = manifest["ppu"].get<float>();
  std::string key = resourcePathOf(file);
  if (manifest.contains("sprites") && manifest["sprites"].is_object() && !key.empty() &&
      manifest["sprites"].contains(key) && manifest["sprites"][key].is_object())
    applySettings(manifest["sprites"][key], sprite);
}

std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& file) {
  // A device that keeps no pixels never reads them (a screenshot draws offscreen and decodes
  // then), so headless level loads skip decoding. A window decodes now: its loading screen
  // preloads pictures so that a level's first frame costs no decoding.
  RenderDevice* device = Graphics::device();
  const auto when =
      device && !device->keepsPixels() ? Bitmap::Decode::whenRead : Bitmap::Decode::now;
  auto sprite = Sprite::fromImage(Bitmap::load(file, when), file.stem().string());
  if (sprite) readSettings(file, *sprite);
  return sprite;
}

}  // namespace

void Sprite::registerResourceKind() {
  static const bool once = [] {
    Resources::registerKind<Sprite>({".png", ".jpg"}, loadSprite);
    return true;
  }();
  (void)once;
}

bool FieldCodec<SpritePtr>::read(const nlohmann::json& j, SpritePtr& out, LoadContext& ctx,
                                 std::string& error) {
  if (j.is_null()) return out.reset(), true;
  if (!j.is_string()) return error = "expected a sprite resource path", false;
  Sprite::registerResourceKind();
  out = Resources::load<Sprite>(j.get<std::string>());
  if (!out) ctx.warning("sprite \"" + j.get<std::string>() + "\" not found; left empty");
  return true;
}

}  // namespace engine
