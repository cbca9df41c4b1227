#include "platform/sdl/desktop.hpp"

#include <SDL.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/pause.hpp"
#include "platform/gl/pointer.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/keys.hpp"

namespace desktop {

namespace {

using gfx::Pause;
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

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
  return v[i];
}

// Links go to the desktop's default browser, started with the address as its one argument
// (never through a shell); the engine lets through only the configured http(s) links.
class SystemBrowser : public eng::LinkOpener {
 public:
  void open(const std::string& url) override {
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
      std::fprintf(stderr, "lanerun: cannot start the browser (xdg-open) for %s\n", url.c_str());
      return;
    }
    children_.push_back(pid);
    reap();
  }
  ~SystemBrowser() override { reap(); }

 private:
  // xdg-open hands the address on and ends: collect it so no zombie stays behind.
  void reap() {
    for (auto it = children_.begin(); it != children_.end();)
      it = waitpid(*it, nullptr, WNOHANG) != 0 ? children_.erase(it) : it + 1;
  }
  std::vector<pid_t> children_;
};

class Window {
 public:
  explicit Window(const Settings& o) {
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
  Events(Window& w, eng::Engine& e, Pause& pause) : w_(w), e_(e), pause_(pause) {}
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
        } else if (pause_.key(pauseKeyName(ev.key.keysym.sym), e_.ads().overlayOpen())) {
          // the window's own pause: nothing reaches the game
        } else if (ev.key.keysym.sym == SDLK_ESCAPE && e_.ads().overlayOpen()) {
          e_.input().queueTap(e_.advertCloseRect().center());  // the keyboard's way to the advert's X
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
        if (pause_.paused()) {
          pause_.press(mouse, glm::vec2(w_.drawable()), uiScale());
          break;
        }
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
          if (pause_.paused()) {
            pause_.press(p, glm::vec2(w_.drawable()), uiScale());
            fingers_[id - 1] = -1;
            break;
          }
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

  float uiScale() const {
    glm::vec2 d(w_.drawable());
    return std::min(d.x / eng::kReferenceWidth, d.y / eng::kReferenceHeight);
  }

  Window& w_;
  eng::Engine& e_;
  Pause& pause_;
  bool mouseDown_ = false;
  std::vector<SDL_FingerID> fingers_;
};

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int run(eng::FrameDriver& d, const Settings& o) {
  eng::Engine& e = d.engine();
  Window window(o);
  const bool fixedStep = o.fixedStep;
  SDL_GL_SetSwapInterval(o.benchFrames > 0 ? 0 : 1);  // a bench measures the work, not the display
  Renderer renderer;
  renderer.init();
  if (o.benchFrames > 0) renderer.finishPictures();
  audio::Mixer mixer;
  AudioDevice speaker(mixer);
  speaker.open();
  Pause pause;
  Events events(window, e, pause);
  e.setLinkOpener(std::make_unique<SystemBrowser>());
  e.setDragThreshold(kDragThresholdDp * window.density());

  std::vector<double> frameMs, updateMs, drawMs, swapMs;
  long long ran = 0;
  auto last = Clock::now();
  bool paused = false, away = false;
  while (!events.quit && !d.finished()) {
    auto t0 = Clock::now();
    events.poll();
    if (events.quit) break;
    if (events.pausedByWindow && !away) e.settings().flush();  // the player may never come back
    away = events.pausedByWindow;
    // Measured and scripted runs go on regardless: their frames are counted, not timed.
    bool wantPause = (away || pause.paused()) && !fixedStep;
    if (wantPause != paused) {
      paused = wantPause;
      speaker.setPaused(paused);
      if (paused) e.settings().flush();
      last = Clock::now();
    }
    if (paused) {
      events.wait(100);
      // Still shown while paused: the picture of the last frame, without a frame of the game.
      glm::ivec2 size = window.drawable();
      renderer.draw(e, size, 0);
      if (pause.paused()) {
        float k = std::min(size.x / eng::kReferenceWidth, size.y / eng::kReferenceHeight);
        renderer.drawPause(size, Pause::bannerRect(glm::vec2(size), k), Pause::buttonRect(glm::vec2(size), k));
      }
      SDL_GL_SwapWindow(window.get());
      last = Clock::now();  // resuming starts from a fresh clock, not with the time away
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
    if (e.takePauseRequest() && !fixedStep) pause.request();
    auto t2 = Clock::now();
    mixer.update(e);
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
    if (o.benchFrames > 0 && ran > kBenchWarmUp) {
      frameMs.push_back(ms(t4 - t0));
      updateMs.push_back(ms(t2 - t1));
      drawMs.push_back(ms(t3 - t2));
      swapMs.push_back(ms(t4 - t3));
      if (ran >= o.benchFrames + kBenchWarmUp) {
        const RenderStats& s = renderer.stats();
        std::printf(
            "bench: %zu frames at %dx%d after %lld to warm up: frame median %.2f ms, p99 %.2f ms (%.1f fps at "
            "the median)\n",
            frameMs.size(), size.x, size.y, kBenchWarmUp, percentile(frameMs, 0.5), percentile(frameMs, 0.99),
            1000.0 / std::max(percentile(frameMs, 0.5), 1e-3));
        std::printf(
            "bench: game frame median %.2f ms (p99 %.2f); drawing %.2f ms (p99 %.2f); swap and GPU %.2f ms "
            "(p99 %.2f)\n",
            percentile(updateMs, 0.5), percentile(updateMs, 0.99), percentile(drawMs, 0.5), percentile(drawMs, 0.99),
            percentile(swapMs, 0.5), percentile(swapMs, 0.99));
        std::printf("bench: last frame: %d mesh draws, %d instances (%d outside the view), %d UI draws, %d particles\n",
                    s.meshDraws, s.instances, s.culled, s.uiDraws, s.particles);
        std::fflush(stdout);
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
