/*
 * Connects clips to the resource loader and to scene fields. Loading ends in the decode of
 * whichever audio device is current, so the clip's data has that device's form.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/audio/audio.hpp"
#include "engine/io/load_context.hpp"
#include "engine/res/resources.hpp"

namespace engine {

void AudioClip::registerResourceKind() {
  // The static's initializer runs once, so repeated calls register the kind a single time.
  static const bool once = [] {
    Resources::registerKind<AudioClip>(
        {".ogg", ".wav"}, [](const std::filesystem::path& file) -> std::shared_ptr<AudioClip> {
          auto clip = std::make_shared<AudioClip>();
          clip->name = file.stem().string();
          if (!Audio::device().decode(file, *clip)) return nullptr;
          return clip;
        });
    return true;
  }();
  (void)once;
}

bool FieldCodec<AudioClipPtr>::read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx,
                                    std::string& error) {
  if (j.is_null()) return out.reset(), true;
  if (!j.is_string()) return error = "expected an audio resource path", false;
  AudioClip::registerResourceKind();
  out = Resources::load<AudioClip>(j.get<std::string>());
  // A missing sound still counts as a successful read; only a value that is neither null nor a
  // string fails.
  if (!out) ctx.warning("sound \"" + j.get<std::string>() + "\" not found; left empty");
  return true;
}

}  // namespace engine
