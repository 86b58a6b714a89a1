#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/behaviour.hpp"

// The game's sound effects and its one looping music. Makes itself on first use, on an object
// kept across scene changes, and loads each effect once, the first time it is asked for.
class SoundManager : public engine::Behaviour {
 public:
  // Each effect is the resource "Audio/" + its name exactly as written here.
  enum class Sound : std::int32_t {
    boom = 0,
    button = 1,
    jumpinwater = 2,
    star = 3,
    ballon = 4,
    popup = 5,
    characterunlock = 6,
    freeprize = 7,
    coins = 8,
    hints = 9,
    rewardx3 = 10,
    rain = 11,
    redClick = 12,
    win = 13,
    fail = 14,
    bubble = 15,
    spring = 16,
    Switch = 17,
    Catapult = 18,
  };
  static constexpr std::int32_t kSoundCount = 19;

  // The one manager; made on first use.
  static SoundManager* Instance();

  engine::Ref<engine::AudioSource> audioSource = {};    // effects, overlapping one-shots
  engine::Ref<engine::AudioSource> bgAudioSource = {};  // music
  // An entry per effect asked for; empty when its resource is missing, and it stays so.
  std::map<Sound, engine::AudioClipPtr> soundCache = {};
  engine::AudioClipPtr bg_gameplay = {};

  // Plays one effect once, unless the player switched effects off.
  void playSound(Sound sound);
  // Starts the music unless it already plays; the callers look at the music switch.
  void playBg();
  void stopBg();
  void bgPause();
  void bgResume();
  engine::AudioClipPtr getBgClip();

  // The effect's name as written in Sound ("" when out of range).
  static std::string_view soundName(Sound sound);
};
