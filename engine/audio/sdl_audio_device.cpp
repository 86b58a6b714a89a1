/*
 * Plays clips through SDL_mixer channels. Since channels are reused, a voice id joins the channel
 * number with a count of the plays on that channel, and each call that takes a voice first checks
 * that the two still match. Opening starts SDL audio and the mixer, and the destructor shuts them
 * down in reverse.
 */
#include "engine/audio/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "engine/system/log.hpp"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr long kChannelBits = 8;  // voice = generation << 8 | channel
int mixVolume(float v) {
  // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6 and becomes 90, not 89.
  return static_cast<int>(clamp01(v) * MIX_MAX_VOLUME + 0.5f);
}

void silentAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to stderr for every device it fails to find (about eight on a
// machine without a sound card); SDL's error already says what matters.
class AlsaQuiet {
 public:
  AlsaQuiet() { snd_lib_error_set_handler(silentAlsa); }
  // A null handler puts ALSA's default one back.
  ~AlsaQuiet() { snd_lib_error_set_handler(nullptr); }
  AlsaQuiet(const AlsaQuiet&) = delete;
  AlsaQuiet& operator=(const AlsaQuiet&) = delete;
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* why) {
  AlsaQuiet quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (why) *why = Mix_GetError();
    // No device object exists yet to clean up, so this path undoes the earlier steps itself, after
    // the error text has been copied.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  Uint16 format = 0;
  // Reads back the format in force, which decode needs to turn bytes into seconds.
  Mix_QuerySpec(&d->frequency_, &format, &d->channels_);
  d->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(kChannels);
  d->generation_.assign(kChannels, 0);
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::decode(const std::filesystem::path& file, AudioClip& clip) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    Log::error("audio", "cannot read sound " + file.string() + ": " + Mix_GetError());
    return false;
  }
  float bytesPerSecond = static_cast<float>(frequency_ * channels_ * bytesPerSample_);
  // alen counts bytes in the output format: at 44100 Hz, 2 channels and 2 bytes per sample, 176400
  // bytes last one second.
  clip.length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / bytesPerSecond : 0;
  clip.data =
      std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return true;
}

long SdlAudioDevice::play(const AudioClip& clip, bool loop, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
  if (!chunk) return 0;
  // The first -1 asks for any free channel and a loop count of -1 repeats without end. When all
  // channels are busy the call fails and the sound is dropped.
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(generation_.size())) return 0;
  Mix_Volume(ch, mixVolume(volume));
  // Raising the generation makes older ids for this channel stop matching. The first play on
  // channel 3 gives 1 << 8 | 3 = 259, the second 515.
  return (++generation_[static_cast<std::size_t>(ch)] << kChannelBits) | ch;
}

int SdlAudioDevice::channelOf(long voice) const {
  if (voice <= 0) return -1;
  int ch = static_cast<int>(voice & ((1 << kChannelBits) - 1));
  if (ch >= static_cast<int>(generation_.size())) return -1;
  // Once channel 3 is at generation 2, voice 259 answers -1, so a stale id cannot stop or change
  // the newer sound.
  return generation_[static_cast<std::size_t>(ch)] == (voice >> kChannelBits) ? ch : -1;
}

void SdlAudioDevice::stop(long voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioDevice::pause(long voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(long voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

bool SdlAudioDevice::isPlaying(long voice) const {
  int ch = channelOf(voice);
  // Mix_Playing also counts paused channels, hence the second test.
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void SdlAudioDevice::setVolume(long voice, float volume) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

}  // namespace engine
