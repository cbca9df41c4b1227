/*
 * Plays the mixer's sound through an SDL device, whose own thread calls callback() for samples
 * once open() has unpaused it.
 */
#include "platform/sdl/audio.hpp"

#include <cstdio>

namespace desktop {

AudioDevice::~AudioDevice() {
  if (dev_) SDL_CloseAudioDevice(dev_);
}

bool AudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "lanerun: no audio (%s); playing silent\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!dev_) {
    std::fprintf(stderr, "lanerun: no audio device (%s); playing silent\n", SDL_GetError());
    return false;
  }
  // The device may run at another rate than asked, and opens paused, so the mixer learns the rate
  // before the first callback.
  mixer_.setRate(have.freq);
  SDL_PauseAudioDevice(dev_, 0);
  return true;
}

void AudioDevice::callback(void* self, Uint8* stream, int len) {
  // len counts bytes and a stereo frame takes 8, so 8192 bytes ask for 1024 frames.
  static_cast<AudioDevice*>(self)->mixer_.mix(reinterpret_cast<float*>(stream),
                                              len / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::setPaused(bool p) {
  if (dev_) SDL_PauseAudioDevice(dev_, p ? 1 : 0);
}

}  // namespace desktop
