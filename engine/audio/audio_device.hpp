#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// Where sounds play. A voice is one playing sound; its id stays unique, so a voice that ended
// and whose channel was reused reads as not playing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Fills the clip from a file; false (logged) when it cannot be read.
  virtual bool decode(const std::filesystem::path& file, AudioClip& clip) = 0;
  // Answers the voice, or 0 when nothing could be played.
  virtual long play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void stop(long voice) = 0;
  virtual void pause(long voice) = 0;
  virtual void resume(long voice) = 0;
  virtual bool isPlaying(long voice) const = 0;
  virtual void setVolume(long voice, float volume) = 0;
  // Once a frame with the real time that passed.
  virtual void update(float /*realDelta*/) {}
};

}  // namespace engine
