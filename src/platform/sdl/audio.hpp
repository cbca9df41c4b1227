#pragma once
// Sound: a small mixer on SDL2 audio plays the clips that the engine's table makes (the first
// time each is asked for). Each frame the mixer follows the scene's audio sources: a new play (its play count
// moved on) starts a voice, stop or removal ends a looping one, the volume follows the source.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"

namespace desktop {

// What the mixer is asked to do; a test records it.
class Voices {
 public:
  virtual ~Voices() = default;
  // Returns the new voice's id, 0 when nothing plays (an unknown clip, no device).
  virtual uint64_t start(const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(uint64_t id) = 0;
  virtual void setVolume(uint64_t id, float volume, bool loop) = 0;
};

// Follows the scene's audio sources frame by frame: a play (the play count moved on) starts
// a voice, over the one the source had; stop() ends it; the volume and loop follow the
// source; a source that is gone, disabled or on an inactive object ends its looping voice
// and lets a one-shot play out (sound templates remove themselves while their sound plays).
class SourceFollower {
 public:
  void update(eng::Engine& e, Voices& v);
  size_t followed() const { return followed_.size(); }

 private:
  struct Followed {
    uint32_t playCount = 0;
    uint64_t voice = 0;  // 0: none
    bool loop = false;
    bool seen = false;
  };
  std::map<std::pair<uint32_t, uint32_t>, Followed> followed_;
};

class Mixer : public Voices {
 public:
  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the audio device; false (and silence) when there is none.
  bool open();
  // Follows the scene's sources after a frame.
  void update(eng::Engine& e);
  void setPaused(bool p);

  uint64_t start(const std::string& clip, bool loop, float volume) override;
  void stop(uint64_t id) override;
  void setVolume(uint64_t id, float volume, bool loop) override;

 private:
  struct Voice {
    const std::vector<float>* clip;
    size_t pos = 0;
    bool loop = false;
    float volume = 1;
    uint64_t id = 0;
  };
  static void callback(void* self, Uint8* stream, int len);
  void mix(float* out, int frames);
  const std::vector<float>* clip(const std::string& name);

  SDL_AudioDeviceID dev_ = 0;
  int rate_ = 48000;
  std::map<std::string, std::vector<float>> clips_;
  std::vector<Voice> voices_;  // guarded by the device lock
  SourceFollower follower_;
  uint64_t nextId_ = 1;
};

}  // namespace desktop
