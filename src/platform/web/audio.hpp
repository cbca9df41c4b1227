#pragma once
// The page's speaker: Web Audio through Emscripten's OpenAL. There is no audio thread in the
// page, so the frame loop tops up a short queue of mixed buffers after each frame; the queue
// holds enough for a frame or two that come late.

#include <cstdint>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace web {

class Speaker {
 public:
  explicit Speaker(audio::Mixer& m) : mixer_(m) {}
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Opens the audio context, which browsers keep silent until a tap or a key resumes it, so
  // that the sound's rate is known before then. False (and silence) when the page has no audio.
  bool open();
  // Lets the context sound; browsers allow it only from a tap's or a key's handler.
  void resume();
  // Mixes what the queue needs to stay full; restarts a queue that ran dry.
  void feed();
  void setPaused(bool p);

 private:
  audio::Mixer& mixer_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::vector<unsigned> free_;
  std::vector<float> mixed_;
  std::vector<int16_t> pcm_;
  bool paused_ = false;
};

}  // namespace web
