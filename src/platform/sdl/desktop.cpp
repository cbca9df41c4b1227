#include "platform/sdl/desktop.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/core/backend.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/pointer.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/browser.hpp"
#include "platform/sdl/keys.hpp"
#include "platform/sdl/process_stats.hpp"
#include "platform/sdl/window_bench.hpp"

namespace desktop {

namespace {

using gfx::Renderer;
using gfx::RenderStats;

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
  // A hit shakes every controller that can, harder and longer for a harder hit.
  void feel(float strength) {
    auto motor = static_cast<Uint16>(0xC000 * strength);
    auto ms = static_cast<Uint32>(80 + 100 * strength);
    for (SDL_GameController* c : pads_) SDL_GameControllerRumble(c, motor, motor, ms);
  }

 private:
  bool ready_ = false;
  std::vector<SDL_GameController*> pads_;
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
  // The window's picture was spoiled (uncovered, resized) since this was last cleared.
  bool exposed = false;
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
          case SDL_WINDOWEVENT_EXPOSED:
            exposed = true;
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

// The desktop's part of each frame, for the shared frame loop: the window's drawable size, the
// mixer and the button under the mouse after a frame, a controller's rumble, the renderer's
// picture and the window's swap (or, at the frame asked for, the screenshot in its place).
// It keeps when each part ended, for a bench.
class Surface : public eng::Backend {
 public:
  Surface(Window& w, Renderer& r, audio::Mixer& m, AudioDevice& speaker, Rumble& rumble, Events& events,
          const Settings& o, WindowBench* bench)
      : window_(w),
        renderer_(r),
        mixer_(m),
        speaker_(speaker),
        rumble_(rumble),
        events_(events),
        o_(o),
        bench_(bench) {}

  glm::ivec2 frameSize() override {
    size_ = window_.drawable();
    return size_;
  }
  void frameRan(eng::Engine& e) override {
    if (bench_) bench_->gameEnd();
    mixer_.update(e);
    gfx::markHovered(e, events_.mouse);
  }
  void feelHit(float strength) override { rumble_.feel(strength); }
  void draw(eng::Engine& e, float dt) override { renderer_.draw(e, size_, dt); }
  void present() override {
    if (!o_.screenshot.empty() && frame_ == o_.atFrame) {
      shoot();
      return;
    }
    if (bench_) bench_->drawEnd();
    SDL_GL_SwapWindow(window_.get());
    if (bench_) glFinish();  // a bench times the drawing, not only its queueing
  }
  void holdSound(bool held) override { speaker_.setPaused(held); }

  // The frame the next turn runs, for the screenshot.
  void expectFrame(uint64_t frame) { frame_ = static_cast<long long>(frame); }
  glm::ivec2 size() const { return size_; }
  // The screenshot was taken (or failed): the run ends with this exit code.
  int shotResult() const { return shot_; }

 private:
  void shoot() {
    glFinish();
    if (!writePng(o_.screenshot, size_)) {
      std::fprintf(stderr, "lanerun: --screenshot: cannot write %s\n", o_.screenshot.c_str());
      shot_ = 1;
      return;
    }
    std::printf("screenshot %s (frame %lld, %dx%d)\n", o_.screenshot.c_str(), frame_, size_.x, size_.y);
    shot_ = 0;
  }

  Window& window_;
  Renderer& renderer_;
  audio::Mixer& mixer_;
  AudioDevice& speaker_;
  Rumble& rumble_;
  Events& events_;
  const Settings& o_;
  WindowBench* bench_;  // marks its frames' parts, when a bench runs
  glm::ivec2 size_{0, 0};
  long long frame_ = -1;
  int shot_ = -1;
};

// Opens the window while the game builds on a thread of its own, and has the pictures of its
// first scene painted meanwhile; returns the game once both are there.
eng::FrameDriver& openWhileBuilding(Window& window, Renderer& renderer, const DriverBuilder& build, const Settings& o) {
  auto built = std::async(std::launch::async, [&]() -> eng::FrameDriver* {
    eng::FrameDriver& d = build();
    renderer.paintPicturesOf(d.engine(), {o.width, o.height});
    return &d;
  });
  window.open(o);
  eng::FrameDriver& d = *built.get();
  SDL_GL_SetSwapInterval(o.benchFrames > 0 ? 0 : 1);  // a bench measures the work, not the display
  renderer.init();
  return d;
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
  // The renderer goes before the window, which it needs open.
  Window window;
  Renderer renderer;
  eng::FrameDriver& d = openWhileBuilding(window, renderer, build, o);
  eng::Engine& e = d.engine();
  audio::Mixer mixer;
  AudioDevice speaker(mixer);
  speaker.open();
  Rumble rumble;
  Events events(window, e, rumble);
  e.setLinkOpener(std::make_unique<SystemBrowser>());
  e.setDragThreshold(kDragThresholdDp * window.density());

  std::optional<WindowBench> bench;
  if (o.benchFrames > 0) bench.emplace(o.benchFrames);
  Surface surface(window, renderer, mixer, speaker, rumble, events, o, bench ? &*bench : nullptr);
  eng::FrameLoop loop(surface, d, o.fixedStep ? o.dt : 0.0f);
  const auto start = Clock::now();
  double firstFrameMs = -1;
  long long shown = 0;
  for (;;) {
    if (bench) bench->frameStart();
    const auto t0 = Clock::now();
    events.poll();
    if (events.quit) break;
    if (std::exchange(events.exposed, false)) loop.redrawHeld();
    surface.expectFrame(e.frameCount());
    if (bench) bench->gameStart();
    const auto turn = Clock::now();
    const eng::FrameLoop::Turn t =
        loop.turn(std::chrono::duration<double>(turn - start).count(), events.pausedByWindow);
    if (t == eng::FrameLoop::Turn::Over) break;
    if (t == eng::FrameLoop::Turn::Held) {
      events.wait(100);  // away: nothing to do until the window says something
      continue;
    }
    if (surface.shotResult() >= 0) {
      e.settings().flush();
      return surface.shotResult();
    }
    if (++shown == 1) {
      firstFrameMs = sinceProcessStartMs();
      // A bench measures the game, not the start-up: the pictures painted behind are all there.
      if (bench) renderer.finishPictures();
    }
    if (bench) {
      bench->frameEnd(window.get(), surface.size());
      if (bench->done()) {
        bench->print(surface.size(), firstFrameMs, renderer.stats());
        break;
      }
    }
    if (d.finished()) break;
    // Where the display does not hold frames back (no vsync, a virtual screen), play still
    // should not spin faster than any screen shows.
    if (!o.fixedStep) {
      double spent = ms(Clock::now() - t0);
      if (spent < kShortestFrameMs) SDL_Delay(static_cast<Uint32>(kShortestFrameMs - spent));
    }
  }
  e.settings().flush();
  return 0;
}

}  // namespace desktop
