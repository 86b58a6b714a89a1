#pragma once

#include <memory>

#include "engine/audio/audio_device.hpp"

namespace engine {

// The two outputs the game mixes: its music and its sound effects, each with a volume.
enum class AudioOutput { Effects = 0, Music = 1 };

// The audio module: the device sounds play on (a null one until a real one is opened).
class Audio {
 public:
  // SDL_mixer when an output is there, else the null device; answers whether sound is real.
  static bool openSdl();
  static void setDevice(std::unique_ptr<AudioDevice> device);
  static AudioDevice& device();
  static void close();

  static float outputVolume(AudioOutput output);
  static void outputVolume(AudioOutput output, float volume);

  // Registers the module with the frame loop; done on first use.
  static void install();
};

}  // namespace engine
