#pragma once
// Sound: every clip is synthesised in code at start-up, and a small mixer on SDL2 audio plays
// them. Each frame the mixer follows the scene's audio sources: a new play (its play count
// moved on) starts a voice, stop or removal ends a looping one, the volume follows the source.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"

namespace desktop {

// The clips the game names: "dano_alto", "dano_baixo", "batida", "pulo", "derrapada",
// "derrota", "vitoria", "click", "pegar", "acai", "musica_fase", "musica_menu".
// Empty for any other name (silent). Mono, at the given rate.
std::vector<float> synthesise(const std::string& clip, int rate);

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the audio device; false (and silence) when there is none.
  bool open();
  // Follows the scene's sources after a frame.
  void update(eng::Engine& e);
  void setPaused(bool p);
  int voices() const;

 private:
  struct Voice {
    const std::vector<float>* clip;
    size_t pos = 0;
    bool loop = false;
    float volume = 1;
    uint64_t id = 0;
  };
  struct Followed {
    uint32_t playCount = 0;
    uint64_t voice = 0;  // 0: none
    bool loop = false;
    bool seen = false;
  };
  static void callback(void* self, Uint8* stream, int len);
  void mix(float* out, int frames);
  const std::vector<float>* clip(const std::string& name);
  uint64_t start(const std::string& name, bool loop, float volume);
  void stop(uint64_t id);
  void setVolume(uint64_t id, float v, bool loop);

  SDL_AudioDeviceID dev_ = 0;
  int rate_ = 48000;
  std::map<std::string, std::vector<float>> clips_;
  std::vector<Voice> voices_;  // guarded by the device lock
  std::map<std::pair<uint32_t, uint32_t>, Followed> followed_;
  uint64_t nextId_ = 1;
};

}  // namespace desktop
