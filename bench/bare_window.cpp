// The floor under the game's window: a program that opens the same window as the game (SDL2,
// an OpenGL 3.3 core context, the same attributes), compiles one shader and draws one
// triangle over the whole window every frame, and nothing else. tools/bench.sh runs it beside
// the game in the same display, turn about, and reads the game's start, frame and memory
// against its own; it prints the same "bench_name: value" lines as `lanerun --bench-frames`.
//   lanerun_bare_window [FRAMES]     (default 600, after 30 of warm-up)

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gl/reference_frame.hpp"
#include "platform/sdl/process_stats.hpp"

namespace {

constexpr int kWarmUp = 30;  // as the game's bench

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
  if (frames <= 0) {
    std::fprintf(stderr, "lanerun_bare_window: FRAMES must be a positive number\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "lanerun_bare_window: cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow("lanerun bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext gl = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "lanerun_bare_window: no window or GL context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_MakeCurrent(win, gl);
  SDL_GL_SetSwapInterval(0);
  int rc = 0;
  {
    gfx::ReferenceFrame frame;
    frame.init();
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    double firstFrameMs = -1;
    for (long i = 0; i < frames + kWarmUp; ++i) {
      auto t0 = Clock::now();
      SDL_Event ev;
      while (SDL_PollEvent(&ev))
        if (ev.type == SDL_QUIT) i = frames + kWarmUp;
      int w, h;
      SDL_GL_GetDrawableSize(win, &w, &h);
      frame.draw(w, h);
      SDL_GL_SwapWindow(win);
      glFinish();
      if (i == 0) firstFrameMs = desktop::sinceProcessStartMs();
      if (i >= kWarmUp) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (times.empty()) rc = 1;
    std::printf("bench_frames: %zu\n", times.size());
    std::printf("bench_frame_median_ms: %.3f\n", median(times));
    std::printf("bench_first_frame_ms: %.1f\n", firstFrameMs);
    std::printf("bench_peak_rss_mb: %.1f\n", desktop::peakResidentMb());
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return rc;
}
