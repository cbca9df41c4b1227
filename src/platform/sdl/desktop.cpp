#include "platform/sdl/desktop.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#include <time.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/pointer.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/browser.hpp"
#include "platform/sdl/keys.hpp"

namespace desktop {

namespace {

using gfx::Renderer;
using gfx::RenderStats;

// Frames a bench leaves out at its start, while the software renderer compiles its shader
// variants for the scene.
constexpr long long kBenchWarmUp = 30;

// Play never runs faster than this (240 frames a second).
constexpr double kShortestFrameMs = 1000.0 / 240;

// A press turns into a drag past this many density-independent pixels (1/160 inch).
constexpr float kDragThresholdDp = 10.0f;

bool writePng(const std::string& path, glm::ivec2 size) {
  std::vector<unsigned char> px(static_cast<size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows run bottom to top; PNG rows top to bottom. The window has no alpha to keep.
  std::vector<unsigned char> rows(px.size());
  size_t stride = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(px.begin() + static_cast<long>((size.y - 1 - y) * stride), stride,
                rows.begin() + static_cast<long>(y * stride));
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return stbi_write_png(path.c_str(), size.x, size.y, 4, rows.data(), static_cast<int>(stride)) != 0;
}

// Milliseconds since the kernel started this process. It keeps the start in clock ticks since
// boot (a hundredth of a second here), rounded down, so the figure may read up to a tick long,
// never short. Negative where /proc cannot tell.
double sinceProcessStartMs() {
  FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // The command name (field 2) may hold spaces and parentheses: count fields after the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long ticks = 0;
  int field = 2;
  for (const char* q = p + 1; *q; ++q)
    if (*q == ' ' && ++field == 22) {
      ticks = std::strtoull(q + 1, nullptr, 10);
      break;
    }
  timespec now{};
  if (field != 22 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  double startMs = static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

// The process's peak resident memory in megabytes (VmHWM), or -1.
double peakResidentMb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double mb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) mb = std::strtod(line + 6, nullptr) / 1024.0;
  std::fclose(f);
  return mb;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
  return v[i];
}

// Controllers with a rumble motor shake when the runner is hit; the game reads no other input
// from them. SDL opens each one as it is plugged in (its added event) and forgets it when it
// goes.
class Rumble {
 public:
  Rumble() {
    // Without a controller subsystem (no udev in a container) there is simply nothing to shake.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~Rumble() {
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  Rumble(const Rumble&) = delete;
  Rumble& operator=(const Rumble&) = delete;

  void handle(const SDL_Event& ev) {
    if (!ready_) return;
    if (ev.type == SDL_CONTROLLERDEVICEADDED) {
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) pads_.push_back(c);
    } else if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          break;
        }
    }
  }
  // After each frame of the game: a new hit shakes every controller that can.
  void feel(const eng::Engine& e) {
    const eng::Engine::Impact& hit = e.lastImpact();
    if (hit.count == seen_) return;
    seen_ = hit.count;
    auto motor = static_cast<Uint16>(0xC000 * hit.strength);
    auto ms = static_cast<Uint32>(80 + 100 * hit.strength);
    for (SDL_GameController* c : pads_) SDL_GameControllerRumble(c, motor, motor, ms);
  }

 private:
  bool ready_ = false;
  std::vector<SDL_GameController*> pads_;
  uint64_t seen_ = 0;
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  void open(const Settings& o) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a finger, not also a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win_ = SDL_CreateWindow("lanerun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!win_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    gl_ = SDL_GL_CreateContext(win_);
    if (!gl_) throw std::runtime_error(std::string("cannot get an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(win_, gl_);
  }
  ~Window() {
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (win_) SDL_DestroyWindow(win_);
    SDL_Quit();
  }
  SDL_Window* get() const { return win_; }
  glm::ivec2 drawable() const {
    int w, h;
    SDL_GL_GetDrawableSize(win_, &w, &h);
    return {w, h};
  }
  glm::vec2 pixelsPerPoint() const {
    int w, h;
    SDL_GetWindowSize(win_, &w, &h);
    glm::ivec2 d = drawable();
    return {w > 0 ? static_cast<float>(d.x) / w : 1.0f, h > 0 ? static_cast<float>(d.y) / h : 1.0f};
  }
  void toggleFullscreen() {
    bool full = SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  float density() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(win_);
    float byDpi =
        (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) ? ddpi / 160.0f : 0.0f;
    return std::max(pixelsPerPoint().x, byDpi);
  }

 private:
  SDL_Window* win_ = nullptr;
  SDL_GLContext gl_ = nullptr;
};

// Events in, inputs out: keys by name, the mouse as pointer 0, fingers from 1.
class Events {
 public:
  Events(Window& w, eng::Engine& e, Rumble& rumble) : w_(w), e_(e), rumble_(rumble) {}
  bool quit = false;
  bool pausedByWindow = false;
  glm::vec2 mouse{-1, -1};

  void poll() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
  }
  void wait(int ms) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, ms)) {
      handle(ev);
      poll();
    }
  }

 private:
  glm::vec2 fromWindow(int x, int y) const {
    return gfx::windowToScreen(glm::vec2(x, y), w_.pixelsPerPoint(), static_cast<float>(w_.drawable().y));
  }
  void pointer(eng::PointerInput::Type t, int id, glm::vec2 p) { e_.input().queuePointer({t, id, p}); }
  int fingerId(SDL_FingerID f) {
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (fingers_[i] == f) return static_cast<int>(i) + 1;
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (fingers_[i] == -1) return fingers_[i] = f, static_cast<int>(i) + 1;
    fingers_.push_back(f);
    return static_cast<int>(fingers_.size());
  }
  void handle(const SDL_Event& ev) {
    rumble_.handle(ev);
    switch (ev.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            pausedByWindow = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            pausedByWindow = false;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11) {
          w_.toggleFullscreen();
        } else if (const char* k = gameKeyName(ev.key.keysym.sym)) {
          e_.input().queueKeyDown(k);
        }
        break;
      case SDL_KEYUP:
        if (const char* k = gameKeyName(ev.key.keysym.sym)) e_.input().queueKeyUp(k);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        mouse = fromWindow(ev.button.x, ev.button.y);
        mouseDown_ = true;
        pointer(eng::PointerInput::Type::Down, 0, mouse);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse = fromWindow(ev.motion.x, ev.motion.y);
        if (mouseDown_) pointer(eng::PointerInput::Type::Move, 0, mouse);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouse = fromWindow(ev.button.x, ev.button.y);
        mouseDown_ = false;
        pointer(eng::PointerInput::Type::Up, 0, mouse);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        glm::vec2 p = gfx::fingerToScreen({ev.tfinger.x, ev.tfinger.y}, glm::vec2(w_.drawable()));
        int id = fingerId(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN) {
          e_.setTouchScreen(true);  // a finger on the screen: it is played by touch
          pointer(eng::PointerInput::Type::Down, id, p);
        } else if (ev.type == SDL_FINGERMOTION) {
          pointer(eng::PointerInput::Type::Move, id, p);
        } else {
          pointer(eng::PointerInput::Type::Up, id, p);
          fingers_[id - 1] = -1;
        }
        break;
      }
      default:
        break;
    }
  }

  Window& w_;
  eng::Engine& e_;
  Rumble& rumble_;
  bool mouseDown_ = false;
  std::vector<SDL_FingerID> fingers_;
};

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Frame times of a bench, in milliseconds.
struct BenchTimes {
  std::vector<double> frame, update, draw, swap;
};

// The floor a level's frames stand on: the same window, cleared and swapped with nothing drawn.
std::vector<double> bareFrames(Window& w, Events& events, long long n, long long warmUp) {
  std::vector<double> out;
  for (long long i = 0; i < n + warmUp && !events.quit; ++i) {
    auto t0 = Clock::now();
    events.poll();
    glm::ivec2 size = w.drawable();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.5f, 0.6f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(w.get());
    glFinish();
    if (i >= warmUp) out.push_back(ms(Clock::now() - t0));
  }
  return out;
}

// One "bench_name: value" a line, for scripts to grep.
void printBench(const BenchTimes& t, const std::vector<double>& bare, glm::ivec2 size, double firstFrameMs,
                const RenderStats& s) {
  double median = percentile(t.frame, 0.5), p99 = percentile(t.frame, 0.99);
  double bareMedian = percentile(bare, 0.5);
  std::printf("bench_frames: %zu\n", t.frame.size());
  std::printf("bench_warm_up_frames: %lld\n", kBenchWarmUp);
  std::printf("bench_size: %dx%d\n", size.x, size.y);
  std::printf("bench_frame_median_ms: %.3f\n", median);
  std::printf("bench_frame_p99_ms: %.3f\n", p99);
  std::printf("bench_frame_p99_over_median: %.2f\n", p99 / std::max(median, 1e-6));
  std::printf("bench_frame_fps_at_median: %.1f\n", 1000.0 / std::max(median, 1e-6));
  std::printf("bench_game_median_ms: %.3f\n", percentile(t.update, 0.5));
  std::printf("bench_game_p99_ms: %.3f\n", percentile(t.update, 0.99));
  std::printf("bench_draw_median_ms: %.3f\n", percentile(t.draw, 0.5));
  std::printf("bench_draw_p99_ms: %.3f\n", percentile(t.draw, 0.99));
  std::printf("bench_swap_median_ms: %.3f\n", percentile(t.swap, 0.5));
  std::printf("bench_swap_p99_ms: %.3f\n", percentile(t.swap, 0.99));
  std::printf("bench_bare_frames: %zu\n", bare.size());
  std::printf("bench_bare_median_ms: %.3f\n", bareMedian);
  std::printf("bench_bare_p99_ms: %.3f\n", percentile(bare, 0.99));
  std::printf("bench_frame_over_bare: %.2f\n", median / std::max(bareMedian, 1e-6));
  std::printf("bench_first_frame_ms: %.1f\n", firstFrameMs);
  std::printf("bench_peak_rss_mb: %.1f\n", peakResidentMb());
  std::printf("bench_last_frame_mesh_draws: %d\n", s.meshDraws);
  std::printf("bench_last_frame_instances: %d\n", s.instances);
  std::printf("bench_last_frame_culled: %d\n", s.culled);
  std::printf("bench_last_frame_triangles: %lld\n", s.triangles);
  std::printf("bench_last_frame_ui_draws: %d\n", s.uiDraws);
  std::printf("bench_last_frame_particles: %d\n", s.particles);
  std::fflush(stdout);
}

}  // namespace

bool openDisplay(std::string& why) {
  // A driver the player named is theirs to choose, whatever it shows.
  if (const char* forced = std::getenv("SDL_VIDEODRIVER"); forced && *forced) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = std::string("cannot start SDL_VIDEODRIVER=") + forced + " (" + SDL_GetError() + ")";
    return false;
  }
  struct Candidate {
    const char* driver;
    const char* variable;
  };
  why.clear();
  // In SDL's own order of preference: X11 (XWayland too) before Wayland.
  for (Candidate c : {Candidate{"x11", "DISPLAY"}, Candidate{"wayland", "WAYLAND_DISPLAY"}}) {
    const char* name = std::getenv(c.variable);
    if (!name || !*name) continue;
    // Only this driver: SDL would otherwise go on down its list to one that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, c.driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why += std::string(why.empty() ? "" : "; ") + "cannot open the display " + c.variable + "=\"" + name + "\" (" +
           SDL_GetError() + ")";
  }
  if (why.empty()) why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

int run(const DriverBuilder& build, const Settings& o) {
#if defined(__GLIBC__)
  // The pictures are painted into blocks of a megabyte or more and freed once uploaded; glibc
  // would raise its threshold past them after the first and keep the rest in the heap. A fixed
  // threshold hands every such block back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // The renderer goes before the window, which it needs open: the game's data loads, and the
  // pictures its first frame shows are painted, while the window and its context open.
  Window window;
  Renderer renderer;
  auto built = std::async(std::launch::async, [&]() -> eng::FrameDriver* {
    eng::FrameDriver& d = build();
    renderer.paintPicturesOf(d.engine());
    return &d;
  });
  window.open(o);
  eng::FrameDriver& d = *built.get();
  eng::Engine& e = d.engine();
  const bool fixedStep = o.fixedStep;
  SDL_GL_SetSwapInterval(o.benchFrames > 0 ? 0 : 1);  // a bench measures the work, not the display
  renderer.init();
  audio::Mixer mixer;
  AudioDevice speaker(mixer);
  speaker.open();
  Rumble rumble;
  Events events(window, e, rumble);
  e.setLinkOpener(std::make_unique<SystemBrowser>());
  e.setDragThreshold(kDragThresholdDp * window.density());

  BenchTimes bench;
  double firstFrameMs = -1;
  long long ran = 0;
  auto last = Clock::now();
  bool paused = false, away = false;
  while (!events.quit && !d.finished()) {
    auto t0 = Clock::now();
    events.poll();
    if (events.quit) break;
    if (events.pausedByWindow && !away) e.settings().flush();  // the player may never come back
    away = events.pausedByWindow;
    // Away from the window no frame runs (the game's own pause screen is a frame like any);
    // measured and scripted runs go on regardless: their frames are counted, not timed.
    bool wantPause = away && !fixedStep;
    if (wantPause != paused) {
      paused = wantPause;
      speaker.setPaused(paused);
      if (paused) e.settings().flush();
      last = Clock::now();
    }
    if (paused) {
      events.wait(100);
      // Still shown while away: the picture of the last frame, without a frame of the game.
      glm::ivec2 size = window.drawable();
      renderer.draw(e, size, 0);
      SDL_GL_SwapWindow(window.get());
      // Writes a held lock kept back are tried again while the game waits, once a second.
      auto now = Clock::now();
      e.settings().tick(std::chrono::duration<double>(now - last).count());
      last = now;  // resuming starts from a fresh clock, not with the time away
      continue;
    }
    glm::ivec2 size = window.drawable();
    e.setScreenSize(glm::vec2(size));
    auto now = Clock::now();
    float realDelta = fixedStep ? o.dt : static_cast<float>(std::chrono::duration<double>(now - last).count());
    last = now;

    uint64_t frameNo = e.frameCount();
    auto t1 = Clock::now();
    d.frame(realDelta);
    auto t2 = Clock::now();
    mixer.update(e);
    rumble.feel(e);
    gfx::markHovered(e, events.mouse);
    renderer.draw(e, size, e.deltaTime());
    if (!o.screenshot.empty() && static_cast<long long>(frameNo) == o.atFrame) {
      glFinish();
      if (!writePng(o.screenshot, size)) {
        std::fprintf(stderr, "lanerun: --screenshot: cannot write %s\n", o.screenshot.c_str());
        return 1;
      }
      std::printf("screenshot %s (frame %llu, %dx%d)\n", o.screenshot.c_str(), static_cast<unsigned long long>(frameNo),
                  size.x, size.y);
      e.settings().flush();
      return 0;
    }
    auto t3 = Clock::now();
    SDL_GL_SwapWindow(window.get());
    if (o.benchFrames > 0) glFinish();
    auto t4 = Clock::now();
    ++ran;
    if (ran == 1) {
      firstFrameMs = sinceProcessStartMs();
      // A bench measures the game, not the start-up: the pictures painted behind are all there.
      if (o.benchFrames > 0) renderer.finishPictures();
    }
    if (o.benchFrames > 0 && ran > kBenchWarmUp) {
      bench.frame.push_back(ms(t4 - t0));
      bench.update.push_back(ms(t2 - t1));
      bench.draw.push_back(ms(t3 - t2));
      bench.swap.push_back(ms(t4 - t3));
      if (ran >= o.benchFrames + kBenchWarmUp) {
        RenderStats last = renderer.stats();
        std::vector<double> bare = bareFrames(window, events, o.benchFrames, kBenchWarmUp);
        printBench(bench, bare, size, firstFrameMs, last);
        break;
      }
    }
    if (d.finished()) break;
    // Where the display does not hold frames back (no vsync, a virtual screen), play still
    // should not spin faster than any screen shows.
    if (!fixedStep) {
      double spent = ms(Clock::now() - t0);
      if (spent < kShortestFrameMs) SDL_Delay(static_cast<Uint32>(kShortestFrameMs - spent));
    }
  }
  e.settings().flush();
  return 0;
}

}  // namespace desktop
