/*
 * Turns a component's fields into voices on the current audio device. The source remembers one
 * main voice and a list of one-shot voices by id, and update passes later volume changes to them.
 * Disabling stops both sorts and forgets their ids.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/io/component_registry.hpp"

namespace engine {

SPLASH_COMPONENT(AudioSource)
    .field("clip", &AudioSource::clip)
    .field("loop", &AudioSource::loop)
    .field("volume", &AudioSource::volume)
    .field("mute", &AudioSource::mute)
    .field("playOnAwake", &AudioSource::playOnAwake)
    .field("output", &AudioSource::output);

void AudioSource::onAttached() {
  Audio::install();
}

float AudioSource::effectiveVolume(float scale) const {
  // The clamp comes before the output level: volume 0.8 at scale 2 gives 1, which an output at 0.5
  // turns into 0.5.
  return mute ? 0.0f : clamp01(volume * scale) * Audio::outputVolume(output);
}

void AudioSource::play() {
  AudioDevice& d = Audio::device();
  if (voice_) d.stop(voice_);
  voice_ = 0;
  paused_ = false;
  // Keeps the clip alive while its voice may sound, even if the clip field is changed meanwhile.
  playing_ = clip;
  voiceVolume_ = effectiveVolume();
  if (clip) voice_ = d.play(*clip, loop, voiceVolume_);
}

void AudioSource::stop() {
  if (voice_) Audio::device().stop(voice_);
  voice_ = 0;
  paused_ = false;
  playing_.reset();
}

void AudioSource::pause() {
  if (voice_ && !paused_) {
    Audio::device().pause(voice_);
    paused_ = true;
  }
}

void AudioSource::unPause() {
  if (voice_ && paused_) {
    Audio::device().resume(voice_);
    paused_ = false;
  }
}

bool AudioSource::isPlaying() const {
  return voice_ && !paused_ && Audio::device().isPlaying(voice_);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioDevice& d = Audio::device();
  std::erase_if(oneShots_, [&](auto& v) { return !d.isPlaying(v.first); });
  if (long v = d.play(*oneShot, false, effectiveVolume(volumeScale)))
    oneShots_.push_back({v, volumeScale});
}

void AudioSource::onEnable() {
  // The id stays set after a clip ends by itself, so this test means "not started since the last
  // stop".
  if (playOnAwake && clip && !voice_) play();
}

void AudioSource::onDisable() {
  // Zeroes voice_, which lets playOnAwake start the clip again at the next enable.
  stop();
  AudioDevice& d = Audio::device();
  for (auto& [v, s] : oneShots_)
    d.stop(v);
  oneShots_.clear();
}

void AudioSource::onDestroy() {
  onDisable();
}

void AudioSource::update() {
  // Volume and mute follow their fields and the output's level while sounds play; the
  // device hears only of changes.
  if (!voice_ && oneShots_.empty()) return;
  AudioDevice& d = Audio::device();
  if (voice_) {
    float volume = effectiveVolume();
    if (volume != voiceVolume_) {
      d.setVolume(voice_, volume);
      voiceVolume_ = volume;
    }
  }
  std::erase_if(oneShots_, [&](auto& v) { return !d.isPlaying(v.first); });
  // The scale stored with each id keeps one-shots at their own relative loudness when the source's
  // volume changes.
  for (auto& [v, s] : oneShots_)
    d.setVolume(v, effectiveVolume(s));
}

}  // namespace engine
