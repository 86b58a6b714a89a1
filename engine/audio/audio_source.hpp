#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

// Plays clips on one of the two outputs: its own clip (play, stop, pause, looping) and any
// number of overlapping one-shots. Stops its sounds when disabled or destroyed.
class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip = {};
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  bool playOnAwake = true;
  AudioOutput output = AudioOutput::Effects;

  void play();
  void stop();
  void pause();
  void unPause();
  void Pause() { pause(); }
  void UnPause() { unPause(); }
  bool isPlaying() const;
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f) {
    playOneShot(oneShot, volumeScale);
  }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

 protected:
  void onAttached() override;

 private:
  float effectiveVolume(float scale = 1.0f) const;
  long voice_ = 0;
  float voiceVolume_ = 0;  // the volume voice_ was last given
  bool paused_ = false;
  std::vector<std::pair<long, float>> oneShots_;
  AudioClipPtr playing_ = {};
};

}  // namespace engine
