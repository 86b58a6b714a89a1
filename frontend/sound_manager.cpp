/*
 * Plays short effects and one looping track through two audio sources that sit on a single object.
 * Instance() builds that object on the first call and keeps it in a file-level reference, which
 * later calls return. playSound() turns an effect into a resource path and caches the clip it
 * loads, while the music calls all act on the second source.
 */
#include "frontend/sound_manager.hpp"

#include <array>
#include <string>

#include "core/pref_manager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/io/component_registry.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/scene_manager.hpp"
#include "engine/res/resources.hpp"

namespace {

// Indexed by the number of a Sound, so the order must follow the enum: entry 4, "ballon", belongs
// to Sound::ballon.
constexpr std::array<std::string_view, SoundManager::kSoundCount> kNames = {
    "boom",      "button", "jumpinwater", "star",     "ballon",  "popup",    "characterunlock",
    "freeprize", "coins",  "hints",       "rewardx3", "rain",    "redClick", "win",
    "fail",      "bubble", "spring",      "Switch",   "Catapult"};

constexpr const char* kMusicPath = "Audio/bg_gameplay";

engine::Ref<SoundManager> manager = {};

}  // namespace

SPLASH_COMPONENT(SoundManager);

SoundManager* SoundManager::Instance() {
  if (SoundManager* existing = manager.get()) return existing;
  engine::Audio::install();
  engine::GameObject& object = engine::createObject("SoundManager");
  engine::SceneManager::dontDestroyOnLoad(object);
  auto* created = object.addComponent<SoundManager>();
  manager = created;
  for (auto* slot : {&created->audioSource, &created->bgAudioSource}) {
    auto* source = object.addComponent<engine::AudioSource>();
    // Neither source has a clip yet; sound starts with an explicit play call.
    source->playOnAwake = false;
    *slot = source;
  }
  created->bgAudioSource->output = engine::AudioOutput::Music;
  return created;
}

std::string_view SoundManager::soundName(Sound sound) {
  const auto index = static_cast<std::int32_t>(sound);
  if (index < 0 || index >= kSoundCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

void SoundManager::playSound(Sound sound) {
  if (!PrefManager::isSoundEnable()) return;
  auto it = soundCache.find(sound);
  if (it == soundCache.end()) {
    const std::string path = "Audio/" + std::string(soundName(sound));
    it = soundCache.emplace(sound, engine::Resources::load<engine::AudioClip>(path)).first;
  }
  if (it->second && audioSource) audioSource->playOneShot(it->second);
}

void SoundManager::playBg() {
  engine::AudioSource* music = bgAudioSource.get();
  if (!music) return;
  engine::AudioClipPtr clip = getBgClip();
  // Asking again for the track that is already playing leaves it alone; going on would start it
  // over from the beginning.
  if (music->isPlaying() && music->clip == clip) return;
  music->stop();
  music->clip = clip;
  music->loop = true;
  music->play();
}

void SoundManager::stopBg() {
  if (bgAudioSource) bgAudioSource->stop();
}

void SoundManager::bgPause() {
  if (bgAudioSource) bgAudioSource->pause();
}

void SoundManager::bgResume() {
  if (bgAudioSource) bgAudioSource->unPause();
}

engine::AudioClipPtr SoundManager::getBgClip() {
  // An empty result is not remembered as a failure, unlike in soundCache: the next call tries the
  // load again.
  if (!bg_gameplay) bg_gameplay = engine::Resources::load<engine::AudioClip>(kMusicPath);
  return bg_gameplay;
}
