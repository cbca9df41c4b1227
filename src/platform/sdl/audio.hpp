#pragma once
// The desktop's speaker: an SDL2 audio device whose thread pulls the shared mixer's samples.

#include <SDL.h>

#include "platform/audio/mixer.hpp"

namespace desktop {

class AudioDevice {
 public:
  explicit AudioDevice(audio::Mixer& m) : mixer_(m) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device and tells the mixer its rate; false (and silence) when there is none.
  bool open();
  void setPaused(bool p);

 private:
  static void callback(void* self, Uint8* stream, int len);
  audio::Mixer& mixer_;
  SDL_AudioDeviceID dev_ = 0;
};

}  // namespace desktop
