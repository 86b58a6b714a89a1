/*
 * Holds the single audio state shared by the program: the device sounds play on and one volume for
 * each output. Setting a device also installs a subsystem that updates the current device with
 * unscaled time at the end of each frame, so voices keep their pace when game time is scaled.
 */
#include "engine/audio/audio.hpp"

#include <array>

#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sdl_audio_device.hpp"
#include "engine/res/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/subsystem.hpp"
#include "engine/system/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

struct State {
  std::unique_ptr<AudioDevice> device;
  std::array<float, 2> volumes = {1, 1};
};

State& state() {
  static State s;
  return s;
}

class AudioSubsystem : public Subsystem {
 public:
  int order() const override { return 900; }
  void endFrame() override { Audio::device().update(Time::unscaledDeltaTime()); }
};

}  // namespace

void Audio::install() {
  static AudioSubsystem subsystem;
  static bool added = false;
  if (!added) Runtime::addSubsystem(subsystem);
  added = true;
  AudioClip::registerResourceKind();
}

bool Audio::openSdl() {
  install();
  std::string why;
  if (auto d = SdlAudioDevice::open(&why)) {
    setDevice(std::move(d));
    return true;
  }
  Log::warning("audio", "no sound output (" + why + "); playing without sound");
  setDevice(std::make_unique<NullAudioDevice>());
  return false;
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
  install();
  state().device = std::move(device);
}

AudioDevice& Audio::device() {
  State& s = state();
  // Also covers calls after close: they get a new null device instead of a dangling reference.
  if (!s.device) s.device = std::make_unique<NullAudioDevice>();
  return *s.device;
}

void Audio::close() {
  state().device.reset();
}

float Audio::outputVolume(AudioOutput o) {
  // The mask keeps the index inside the two slots whatever value the enum carries; a 2 would read
  // slot 0.
  return state().volumes[static_cast<std::size_t>(o) & 1];
}

void Audio::outputVolume(AudioOutput o, float v) {
  state().volumes[static_cast<std::size_t>(o) & 1] = clamp01(v);
}

}  // namespace engine
