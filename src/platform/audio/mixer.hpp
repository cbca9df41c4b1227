#pragma once
// Sound, the part every backend with a speaker shares: a small mixer of the clips that the
// engine's table makes (the first time each is asked for), and the follower that turns the
// scene's audio sources into the mixer's voices each frame: a new play (its play count moved
// on) starts a voice, stop or removal ends a looping one, the volume follows the source.
// The device that pulls the samples is the backend's: SDL's audio thread on the desktop,
// Web Audio in the browser.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/pcm.hpp"
#include "platform/core/engine.hpp"

namespace audio {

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

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kMakeMusicOnThread = false;
#else
inline constexpr bool kMakeMusicOnThread = true;
#endif

// Mixes the voices (16-bit clips, pcm.hpp) into interleaved stereo floats. mix() may run on the device's own thread
// while the game's thread starts and stops voices: the voices are guarded by a lock.
// Effects are made when first played (a millisecond or two); a music takes a tenth of a
// second, so where there are threads it is made on one of its own, from the first frame its
// scene holds it: a voice started before then waits silent and begins, from its start, once
// its clip is there, and the frame does not wait. A backend without threads may give a
// maker of its own (the browser's worker) that does the same.
class Mixer : public Voices {
 public:
  // Makes a music away from the game's thread and calls done with its samples later, on the
  // game's thread (empty when it cannot be made).
  using MusicMaker = std::function<void(const std::string& name, int rate, std::function<void(Pcm)> done)>;

  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The device's sample rate, known once it is open; clips are made at it. Until then (and
  // without a device) nothing plays.
  void setRate(int rate) { rate_ = rate; }
  int rate() const { return rate_; }
  // Musics are made by maker from now on, in place of a thread of the mixer's own.
  void setMusicMaker(MusicMaker maker) { maker_ = std::move(maker); }
  // Starts making a clip now, before any source plays it, once the rate is known: a music
  // where it is made elsewhere, any other clip on the spot.
  void prepare(const std::string& clip);
  // Follows the scene's sources after a frame, and starts making the musics they name.
  void update(eng::Engine& e);
  // Fills frames stereo frames (2 floats each), voices played on and finished ones dropped.
  void mix(float* out, int frames);

  uint64_t start(const std::string& clip, bool loop, float volume) override;
  void stop(uint64_t id) override;
  void setVolume(uint64_t id, float volume, bool loop) override;
  size_t playing();
  // Hands the musics made since the last call to the voices waiting for them; with wait,
  // first waits until every music being made on a thread is done (a maker's cannot be
  // waited for: they come when they come).
  void collect(bool wait = false);

 private:
  struct Voice {
    const Pcm* clip;  // null while its music is being made
    size_t pos = 0;
    bool loop = false;
    float volume = 1;
    uint64_t id = 0;
    std::string waiting;  // the music it waits for
  };
  struct Making;
  // The clip made at the device's rate; null for an unknown or empty clip, or while a music is
  // being made (making then true).
  const Pcm* clip(const std::string& name, bool& making);

  int rate_ = 0;
  std::map<std::string, Pcm> clips_;                       // the game's thread only
  std::map<std::string, std::shared_ptr<Making>> making_;  // the game's thread only
  MusicMaker maker_;
  std::mutex m_;
  std::vector<Voice> voices_;  // guarded by m_
  SourceFollower follower_;
  uint64_t nextId_ = 1;
};

}  // namespace audio
