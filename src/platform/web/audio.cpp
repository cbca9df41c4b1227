/*
 * Plays the mixer's output through an OpenAL source fed from a small set of buffers that go round
 * between free_ and the source's queue. open() must succeed first: until then source_ and context_
 * are empty, and the other calls make no sound. feed() does the mixing on the caller's thread, and
 * both resume() and unpausing end in it.
 */
#include "platform/web/audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace web {

namespace {
// 1024 frames at 48 kHz is 21 ms a buffer; six make 128 ms queued, which rides over a frame
// or two that come late without the sound lagging behind the game noticeably.
constexpr int kBufferFrames = 1024;
constexpr int kBuffers = 6;
}  // namespace

// The order matters: OpenAL refuses to delete a buffer still attached to a source, and to close a
// device that still has a context.
Speaker::~Speaker() {
  if (source_) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  if (!free_.empty()) alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool Speaker::open() {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    std::fprintf(stderr, "lanerun: no audio in this browser; playing silent\n");
    return false;
  }
  // Kept at once, so that the destructor closes the device even if the context fails below.
  device_ = dev;
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    std::fprintf(stderr, "lanerun: cannot start the page's audio; playing silent\n");
    return false;
  }
  context_ = ctx;
  ALCint rate = 0;
  alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
  alGenSources(1, &source_);
  free_.resize(kBuffers);
  alGenBuffers(kBuffers, free_.data());
  // Mixing at the device's own rate spares a conversion; 48000 stands in when the query gives
  // nothing usable.
  mixer_.setRate(rate > 0 ? rate : 48000);
  return true;
}

void Speaker::feed() {
  if (!source_ || paused_) return;
  ALint done = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
  // Played buffers go back to free_; on the first feed there are none, and free_ already holds all
  // six.
  while (done-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source_, 1, &b);
    free_.push_back(b);
  }
  // Two interleaved channels, so 2048 values a buffer.
  mixed_.resize(static_cast<size_t>(kBufferFrames) * 2);
  pcm_.resize(mixed_.size());
  while (!free_.empty()) {
    ALuint b = free_.back();
    free_.pop_back();
    mixer_.mix(mixed_.data(), kBufferFrames);
    // The clamp keeps loud sums from wrapping round in 16 bits: 1.5 becomes 32767, and 0.5 becomes
    // 16384.
    for (size_t i = 0; i < mixed_.size(); ++i)
      pcm_[i] = static_cast<int16_t>(std::lround(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(b, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                 mixer_.rate());
    alSourceQueueBuffers(source_, 1, &b);
  }
  // Checked after queueing, so that a restarted source has something to play.
  ALint st = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &st);
  if (st != AL_PLAYING) alSourcePlay(source_);  // first start, or the queue ran dry
}

void Speaker::resume() {
  if (!context_) return;
  // JavaScript, out of the formatter's reach.
  // clang-format off
  EM_ASM({
    var c = AL.currentCtx && AL.currentCtx.audioCtx;
    if (c && c.state !== "running" && c.resume) c.resume();
  });
  // clang-format on
  feed();
}

void Speaker::setPaused(bool p) {
  // Set before feed(), which returns early while paused_ holds, and kept even if the speaker is
  // not open yet.
  paused_ = p;
  if (!source_) return;
  if (p)
    alSourcePause(source_);
  else
    feed();
}

}  // namespace web
