#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

// SDL_mixer: every clip is decoded whole into memory (the game's sounds are short and the
// music is one small loop) and played on one of a fixed set of channels.
class SdlAudioDevice : public AudioDevice {
 public:
  // Null when there is no audio output; `why` then says what failed. Nothing is logged, so
  // the caller can say it in one line.
  static std::unique_ptr<SdlAudioDevice> open(std::string* why = nullptr);
  ~SdlAudioDevice() override;

  bool decode(const std::filesystem::path& file, AudioClip& clip) override;
  long play(const AudioClip& clip, bool loop, float volume) override;
  void stop(long voice) override;
  void pause(long voice) override;
  void resume(long voice) override;
  bool isPlaying(long voice) const override;
  void setVolume(long voice, float volume) override;

 private:
  SdlAudioDevice() = default;
  int channelOf(long voice) const;
  std::vector<long> generation_;
  int frequency_ = 44100;
  int channels_ = 2;
  int bytesPerSample_ = 2;
};

}  // namespace engine
