/*
 * Times the game's frames against two yardsticks drawn in the same window and prints the result as
 * text. The caller sets marks through a frame, and frameEnd turns them into differences, one entry
 * per measured frame in each list. Frames of the warm-up, and those past the number asked for,
 * leave no entry. print only reads the lists, so it belongs after the last measured frame.
 */
#include "platform/sdl/window_bench.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "platform/gl/gl.hpp"
#include "platform/sdl/process_stats.hpp"

namespace desktop {

namespace {

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Nearest rank on a sorted copy, so the caller's list keeps its frame order. With 5 values, p =
// 0.5 gives index 2 and p = 0.99 gives 4.46, cut to index 4. With 4 values the median is the upper
// middle one, index 2.
double percentile(std::vector<double> v, double p) {
  // Without this, size() - 1 would wrap round on an empty list.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
  return v[i];
}

struct AllocationFigures {
  double mean = 0;
  unsigned long long worst = 0, framesAllocating = 0;
};
// For {0, 3, 0, 1} the mean is 1, the worst 3 and the frames allocating 2; an empty list gives
// zeros.
AllocationFigures allocationFigures(const std::vector<unsigned long long>& v) {
  AllocationFigures f;
  unsigned long long sum = 0;
  for (unsigned long long n : v) {
    sum += n;
    f.worst = std::max(f.worst, n);
    f.framesAllocating += n > 0;
  }
  f.mean = v.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(v.size());
  return f;
}

}  // namespace

WindowBench::WindowBench(long long frames) : frames_(frames) {
  // The counter is there when the bench preloads it; the game never links it.
  count_ = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "lanerun_thread_allocations"));
  // Room for every figure now: the frames measured allocate nothing of the bench's own.
  for (auto* v : {&frame_, &game_, &draw_, &swap_, &reference_ms_, &clear_}) v->reserve(static_cast<size_t>(frames));
  gameAllocs_.reserve(static_cast<size_t>(frames));
  windowAllocs_.reserve(static_cast<size_t>(frames));
  referenceAllocs_.reserve(static_cast<size_t>(frames));
}

// Opens the span of the whole frame. What runs between here and gameStart counts in the frame's
// time and the window's allocations, but in none of the game, draw and swap times.
void WindowBench::frameStart() {
  t0_ = Clock::now();
  a0_ = allocations();
}
void WindowBench::gameStart() {
  t1_ = Clock::now();
  a1_ = allocations();
}
void WindowBench::gameEnd() {
  t2_ = Clock::now();
  a2_ = allocations();
}
void WindowBench::drawEnd() { t3_ = Clock::now(); }

void WindowBench::frameEnd(SDL_Window* window, glm::ivec2 size) {
  // Read before anything else here, so that the bench's own work below stays out of the frame.
  auto t4 = Clock::now();
  unsigned long long a4 = allocations();
  // The reference's shader is compiled at the end of the warm-up, so that the game's first frame,
  // which the bench reports, waits for nothing of the bench's.
  if (++seen_ == kWarmUp) reference_.init();
  // The frame that runs init() is itself still warm-up, so the first one kept is the 31st and the
  // reference is ready before its first draw. The done() check keeps the lists within the room
  // reserved for them.
  if (seen_ <= kWarmUp || done()) return;
  frame_.push_back(ms(t4 - t0_));
  game_.push_back(ms(t2_ - t1_));
  draw_.push_back(ms(t3_ - t2_));
  swap_.push_back(ms(t4 - t3_));
  gameAllocs_.push_back(a2_ - a1_);
  // The whole frame's allocations less the game's: with a0_ = 100, a1_ = 104, a2_ = 110 and a4 =
  // 115 the game has 6 and the window 9.
  windowAllocs_.push_back((a4 - a0_) - (a2_ - a1_));
  // The reference frame, then the bare clear, in the same window.
  auto r0 = Clock::now();
  unsigned long long ra = allocations();
  reference_.draw(size.x, size.y);
  SDL_GL_SwapWindow(window);
  // Waits until the drawing is complete, so that r1 marks the end of the work and not just of
  // handing it over.
  glFinish();
  // One reading both ends the reference's time and starts the clear's.
  auto r1 = Clock::now();
  referenceAllocs_.push_back(allocations() - ra);
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.5f, 0.6f, 0.7f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  glFinish();
  auto r2 = Clock::now();
  reference_ms_.push_back(ms(r1 - r0));
  clear_.push_back(ms(r2 - r1));
}

// Ratios divide by at least 1e-6, so a median of 0 cannot divide by zero. A median of 4 ms with a
// 99th percentile of 6 ms prints 1.50 and 250.0 frames a second.
void WindowBench::print(glm::ivec2 size, double firstFrameMs, const gfx::RenderStats& s) const {
  double median = percentile(frame_, 0.5), p99 = percentile(frame_, 0.99);
  double refMedian = percentile(reference_ms_, 0.5), clearMedian = percentile(clear_, 0.5);
  std::printf("bench_frames: %zu\n", frame_.size());
  std::printf("bench_warm_up_frames: %lld\n", kWarmUp);
  std::printf("bench_size: %dx%d\n", size.x, size.y);
  std::printf("bench_frame_median_ms: %.3f\n", median);
  std::printf("bench_frame_p99_ms: %.3f\n", p99);
  std::printf("bench_frame_p99_over_median: %.2f\n", p99 / std::max(median, 1e-6));
  std::printf("bench_frame_fps_at_median: %.1f\n", 1000.0 / std::max(median, 1e-6));
  std::printf("bench_game_median_ms: %.3f\n", percentile(game_, 0.5));
  std::printf("bench_game_p99_ms: %.3f\n", percentile(game_, 0.99));
  std::printf("bench_draw_median_ms: %.3f\n", percentile(draw_, 0.5));
  std::printf("bench_draw_p99_ms: %.3f\n", percentile(draw_, 0.99));
  std::printf("bench_swap_median_ms: %.3f\n", percentile(swap_, 0.5));
  std::printf("bench_swap_p99_ms: %.3f\n", percentile(swap_, 0.99));
  std::printf("bench_reference_median_ms: %.3f\n", refMedian);
  std::printf("bench_reference_p99_ms: %.3f\n", percentile(reference_ms_, 0.99));
  std::printf("bench_frame_over_reference: %.2f\n", median / std::max(refMedian, 1e-6));
  std::printf("bench_bare_median_ms: %.3f\n", clearMedian);
  std::printf("bench_bare_p99_ms: %.3f\n", percentile(clear_, 0.99));
  std::printf("bench_frame_over_bare: %.2f\n", median / std::max(clearMedian, 1e-6));
  // Without the counter every figure would be a misleading 0, so the lines are absent instead.
  if (count_) {
    AllocationFigures g = allocationFigures(gameAllocs_), w = allocationFigures(windowAllocs_),
                      r = allocationFigures(referenceAllocs_);
    std::printf("bench_window_allocs_per_frame: %.2f\n", w.mean);
    std::printf("bench_window_allocs_worst_frame: %llu\n", w.worst);
    std::printf("bench_window_frames_allocating: %llu\n", w.framesAllocating);
    std::printf("bench_reference_allocs_per_frame: %.2f\n", r.mean);
    std::printf("bench_reference_allocs_worst_frame: %llu\n", r.worst);
    std::printf("bench_game_allocs_per_frame: %.2f\n", g.mean);
    std::printf("bench_game_allocs_worst_frame: %llu\n", g.worst);
    std::printf("bench_game_frames_allocating: %llu\n", g.framesAllocating);
  }
  std::printf("bench_first_frame_ms: %.1f\n", firstFrameMs);
  // Read at printing time, so the peak includes the bench's own lists and reference; -1 where it
  // cannot be read.
  std::printf("bench_peak_rss_mb: %.1f\n", peakResidentMb());
  std::printf("bench_last_frame_mesh_draws: %d\n", s.meshDraws);
  std::printf("bench_last_frame_instances: %d\n", s.instances);
  std::printf("bench_last_frame_culled: %d\n", s.culled);
  std::printf("bench_last_frame_triangles: %lld\n", s.triangles);
  std::printf("bench_last_frame_ui_draws: %d\n", s.uiDraws);
  std::printf("bench_last_frame_particles: %d\n", s.particles);
  std::fflush(stdout);
}

}  // namespace desktop
