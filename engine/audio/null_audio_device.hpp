#pragma once

#include <map>

#include "engine/audio/audio_device.hpp"

namespace engine {

// Plays nothing but keeps time: a voice lasts its clip's length (WAV lengths are read from
// the file's header), a looping one until stopped. For tests and headless runs.
class NullAudioDevice : public AudioDevice {
 public:
  bool decode(const std::filesystem::path& file, AudioClip& clip) override;
  long play(const AudioClip& clip, bool loop, float volume) override;
  void stop(long voice) override;
  void pause(long voice) override;
  void resume(long voice) override;
  bool isPlaying(long voice) const override;
  void setVolume(long voice, float volume) override;
  void update(float realDelta) override;

  // Every play() so far, for tests.
  long playsStarted() const { return plays_; }
  const AudioClip* lastClip() const { return last_; }

 private:
  struct Voice {
    float length = 0;
    float elapsed = 0;
    bool loop = false;
    bool paused = false;
    float volume = 1;
  };
  std::map<long, Voice> voices_;
  long next_ = 1;
  long plays_ = 0;
  const AudioClip* last_ = nullptr;
};

}  // namespace engine
