#pragma once
// The window's bench (--bench-frames N): after a warm-up, N frames of the game, each followed
// in the same window by a frame of the reference (one triangle over the window with one
// shader, gfx::ReferenceFrame) and by a bare clear, every one swapped and finished, so that
// the three are measured turn about under the same load. It prints one "bench_name: value" a
// line: the medians and 99th percentiles of the frame and of its parts, the reference's and
// the clear's medians with the frame's ratio to each, what the frames allocate (where the
// allocation counter is preloaded, see bench/alloc_counter.cpp), the first frame shown, the
// peak memory and what the last frame drew.

#include <SDL.h>

#include <chrono>
#include <glm/glm.hpp>
#include <vector>

#include "platform/gl/reference_frame.hpp"
#include "platform/gl/renderer.hpp"

namespace desktop {

class WindowBench {
 public:
  // Frames the bench leaves out at its start, while the software renderer compiles its shader
  // variants for the scene.
  static constexpr long long kWarmUp = 30;

  // Needs the window's GL context current.
  explicit WindowBench(long long frames);

  // Marks within a frame of the game, in this order.
  void frameStart();
  void gameStart();
  void gameEnd();
  void drawEnd();
  // After the game's frame is swapped and finished: a measured frame is kept, then the
  // reference and the clear are drawn in the window and timed.
  void frameEnd(SDL_Window* window, glm::ivec2 size);
  // Every frame asked for is measured.
  bool done() const { return static_cast<long long>(frame_.size()) >= frames_; }
  void print(glm::ivec2 size, double firstFrameMs, const gfx::RenderStats& last) const;

 private:
  using Clock = std::chrono::steady_clock;
  using Count = unsigned long long (*)();
  unsigned long long allocations() const { return count_ ? count_() : 0; }

  long long frames_;
  long long seen_ = 0;
  gfx::ReferenceFrame reference_;
  Count count_ = nullptr;
  Clock::time_point t0_, t1_, t2_, t3_;
  unsigned long long a0_ = 0, a1_ = 0, a2_ = 0;
  // Milliseconds a frame, and allocations a frame, kept for the frames measured.
  std::vector<double> frame_, game_, draw_, swap_, reference_ms_, clear_;
  // The reference's too: what the driver and the display allocate for one frame shown, which
  // the window's figure includes.
  std::vector<unsigned long long> gameAllocs_, windowAllocs_, referenceAllocs_;
};

}  // namespace desktop
