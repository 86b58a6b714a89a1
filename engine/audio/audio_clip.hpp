#pragma once

#include <memory>
#include <string>

#include "engine/io/field_codec.hpp"

namespace engine {

// A decoded sound (OGG or WAV), loaded as a resource: Resources::load<AudioClip>("Audio/boom").
// data is the audio device's own form of it; the null device keeps none.
class AudioClip {
 public:
  std::string name = {};
  float length = 0;  // seconds; 0 when unknown
  std::shared_ptr<void> data = {};

  // Makes clips loadable through Resources; done on first use of the module.
  static void registerResourceKind();
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// A clip field in a scene file is its resource path; a missing one is reported and left empty.
template <>
struct FieldCodec<AudioClipPtr> {
  static bool read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx,
                   std::string& error);
};

}  // namespace engine
