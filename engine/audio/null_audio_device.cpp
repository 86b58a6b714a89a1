#include "engine/audio/null_audio_device.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/system/log.hpp"

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Length of a RIFF/WAVE file from its fmt and data chunks; 0 when it is not one.
float wavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) ||
      std::memcmp(head + 8, "WAVE", 4))
    return 0;
  std::uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    std::uint32_t size = le32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = le32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

// Whether the file starts as the container its extension names. Nothing is played here, but a
// damaged sound must be reported as the real device would, not pass unnoticed.
bool looksLikeSound(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[12] = {};
  if (!in.read(reinterpret_cast<char*>(head), 12)) return false;
  std::string extension = file.extension().string();
  if (extension == ".wav")
    return !std::memcmp(head, "RIFF", 4) && !std::memcmp(head + 8, "WAVE", 4);
  if (extension == ".ogg") return !std::memcmp(head, "OggS", 4);
  return false;
}

}  // namespace

bool NullAudioDevice::decode(const std::filesystem::path& file, AudioClip& clip) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::error("audio", "cannot read sound " + file.string());
    return false;
  }
  if (!looksLikeSound(file)) return false;  // the resource loader names the file, once
  clip.length = wavLength(file);
  return true;
}

long NullAudioDevice::play(const AudioClip& clip, bool loop, float volume) {
  ++plays_;
  last_ = &clip;
  long id = next_++;
  voices_[id] = {clip.length, 0, loop, false, volume};
  return id;
}

void NullAudioDevice::stop(long voice) {
  voices_.erase(voice);
}

void NullAudioDevice::pause(long voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioDevice::resume(long voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

bool NullAudioDevice::isPlaying(long voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

void NullAudioDevice::setVolume(long voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioDevice::update(float dt) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.elapsed += dt;
    // A one-shot of unknown length is over after the frame it started in.
    bool over = !v.loop && v.elapsed >= v.length && (v.length > 0 || v.elapsed > 0);
    it = over ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace engine
