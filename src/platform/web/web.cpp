#include "platform/web/web.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/core/backend.hpp"
#include "platform/core/datafile.hpp"
#include "platform/core/engine.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/pointer.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/web/art_client.hpp"
#include "platform/web/audio.hpp"
#include "platform/web/dom_input.hpp"
#include "platform/web/scene_scale.hpp"

namespace web {

namespace {

// The page's one canvas, which the page's style keeps over the whole window, so a pointer's
// position in the window (clientX, clientY) is its position on the canvas.
constexpr const char* kCanvas = "#canvas";
// Pictures handed to the worker at a time: it paints one after the other, and what it has not
// begun a scene change can still take back.
constexpr int kPicturesInFlight = 2;

// The page's cover for a phone held upright shows under this query (index.html's style): the
// game pauses under it as it does when the page is hidden.
// clang-format off
EM_JS(int, lanerun_page_upright, (), {
  if (!Module.lanerunUprightQuery) Module.lanerunUprightQuery = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
  return Module.lanerunUprightQuery.matches ? 1 : 0;
});
// How far the start has come, 0..1, for the page's progress bar.
EM_JS(void, lanerun_page_progress, (double done, const char* what), {
  if (Module.lanerunProgress) Module.lanerunProgress(done, UTF8ToString(what));
});
// clang-format on

// Links open in a new tab, away from the game; the engine lets through only the configured
// http(s) links.
class BrowserLinks : public eng::LinkOpener {
 public:
  void open(const std::string& url) override {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  }
};

// The longest the page's own work has held its thread, in milliseconds: in the start's tasks
// (the game's build, the steps, the frames before the tap) and in the frames after the tap.
// The browser's own part of a task (its GL, when the GPU is drawn in software, waits here for
// the drawing) is not in them; the longest whole task the page's tests read from the browser.
struct Work {
  double start = 0, play = 0;
};

// Keeps the longest of the scopes it times in *longest.
class Timed {
 public:
  explicit Timed(double& longest) : longest_(longest), t0_(emscripten_get_now()) {}
  ~Timed() { longest_ = std::max(longest_, emscripten_get_now() - t0_); }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  double& longest_;
  double t0_;
};

// The page is the browser's backend (backend.hpp): its canvas, its input, Web Audio, the
// phone's vibration, and the browser's frame loop turning the shared frame loop.
class Page : public eng::Backend {
 public:
  Page(eng::FrameDriver& d, Hooks hooks, double buildMs)
      : d_(d), e_(d.engine()), hooks_(std::move(hooks)), loop_(*this, d) {
    work_.start = buildMs;
    // Pictures and musics are made in the page's worker, never on the page's thread.
    renderer_.setPicturePainter(
        [this](const std::string& name, float scale, std::function<void(eng::PictureImage)> done) {
          art_.paint(name, scale, std::move(done));
        },
        kPicturesInFlight);
    mixer_.setMusicMaker([this](const std::string& name, int rate, std::function<void(audio::Pcm)> done) {
      art_.makeMusic(name, rate, std::move(done));
    });
  }

  // The start, a step a task, so that the page keeps answering and its progress bar moving:
  // the WebGL context, the shaders, the sound (silent until the tap), then the first scene's
  // pictures from the worker, a frame drawn under the start screen (the browser's GL makes
  // what a first draw needs then, not after the tap), and the page is told the game is ready.
  void prepare() { next(&Page::makeContext); }

  // The first tap: the sound may sound now, and the frames run.
  void begin() {
    if (started_ || !ready_) return;
    started_ = true;
    speaker_.resume();
    emscripten_request_animation_frame_loop(&Page::onFrame, this);
  }

  std::string trace() const { return hooks_.traceLine ? hooks_.traceLine() : std::string(); }
  uint64_t frames() const { return frames_; }

  // Where the UI object at path stands on the page, in CSS pixels from the top left, and how
  // opaque its graphic is drawn, so that a test can see it and tap it as a person would;
  // empty when it is absent or not shown.
  std::string rectOnPage(const std::string& path) const {
    eng::Object* o = e_.hasScene() ? e_.scene().findPath(path) : nullptr;
    if (!o || !o->activeInHierarchy() || !o->get<eng::UIRect>() || size_.x <= 0) return {};
    eng::ScreenRect r = e_.rectOf(*o);
    float kx = css_.x / static_cast<float>(size_.x), ky = css_.y / static_cast<float>(size_.y);
    nlohmann::json j = {{"x", r.min.x * kx},
                        {"y", (static_cast<float>(size_.y) - r.max.y) * ky},
                        {"width", (r.max.x - r.min.x) * kx},
                        {"height", (r.max.y - r.min.y) * ky}};
    if (const auto* g = o->get<eng::Graphic>()) j["alpha"] = std::clamp(g->color.a, 0.0f, 1.0f);
    return j.dump();
  }
  // The settings as the game holds them: what it read from the storage and wrote since.
  std::string settings() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : e_.settings().all()) {
      if (auto* i = std::get_if<int>(&v))
        j[k] = *i;
      else
        j[k] = std::get<std::string>(v);
    }
    return j.dump();
  }
  // What the page is doing, for its tests: paused and why, the 3D view's scale and size, the
  // frames drawn, and what the worker made.
  std::string state() const {
    glm::ivec2 view = renderer_.sceneSize(size_);
    return nlohmann::json{{"paused", loop_.held()},
                          {"hidden", hidden_},
                          {"upright", upright_},
                          {"contextLost", lost_},
                          {"pauseShown", e_.paused()},
                          {"restored", restored_},
                          {"sceneScale", renderer_.sceneScale()},
                          {"view", {view.x, view.y}},
                          {"canvas", {size_.x, size_.y}},
                          {"draws", draws_},
                          {"scene", e_.hasScene() ? e_.scene().name() : std::string()},
                          {"sceneFirstFrameMs", sceneFirstFrameMs_},
                          {"stats",
                           {{"triangles", renderer_.stats().triangles},
                            {"meshDraws", renderer_.stats().meshDraws},
                            {"instances", renderer_.stats().instances},
                            {"uiDraws", renderer_.stats().uiDraws}}},
                          {"longestWorkMs", {{"start", work_.start}, {"play", work_.play}}},
                          {"madeByWorker", art_.made()},
                          {"madeOnPage", art_.madeHere()}}
        .dump();
  }
  // Fixes the 3D view's scale (s in 0.5..1), or lets the page choose it again (s < 0).
  void fixSceneScale(float s) {
    scale_.fix(s);
    renderer_.setSceneScale(scale_.scale());
    loop_.redrawHeld();
  }

  // --- the backend's part of each frame (eng::Backend)
  // The canvas follows its size on the page; without a GL context it is left as it was.
  glm::ivec2 frameSize() override {
    if (!lost_) fitCanvas();
    return size_;
  }
  // A slow device draws the 3D view smaller, by the frame times it measures.
  // A frame under a scene's loading cover draws no 3D view: its pace is not the view's.
  void frameTimed(float seconds) override {
    if (!renderer_.lastFrameCovered()) renderer_.setSceneScale(scale_.frame(seconds));
  }
  void frameRan(eng::Engine& e) override {
    mixer_.update(e);
    speaker_.feed();
    gfx::markHovered(e, mouse_);
  }
  // A phone buzzes briefly when the runner is hit, where the browser lets a page do so (a
  // desktop browser, or one that asks for a tap first, ignores it).
  void feelHit(float strength) override {
    EM_ASM(
        {
          if (navigator.vibrate) navigator.vibrate($0);
        },
        static_cast<int>(40 + 80 * strength));
  }
  void draw(eng::Engine& e, float dt) override {
    if (lost_) return;  // nothing to draw with until the context is back
    renderer_.draw(e, size_, dt);
    ++draws_;
  }
  // Hidden, held upright under the cover, or without its GL context: the sound waits.
  void holdSound(bool held) override { speaker_.setPaused(held); }

 private:
  using Step = void (Page::*)();

  // Runs step in a task of its own; a step that fails stops the start with its one line.
  void next(Step step) {
    step_ = step;
    emscripten_async_call(&Page::runStep, this, 0);
  }
  static void runStep(void* self) {
    auto* p = static_cast<Page*>(self);
    try {
      Timed t(p->work_.start);
      (p->*(p->step_))();
    } catch (const std::exception& err) {
      std::fprintf(stderr, "lanerun: %s\n", err.what());
      EM_ASM({
        if (Module.lanerunFailed) Module.lanerunFailed();
      });
    }
  }

  void makeContext() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = false;  // an opaque canvas: the UI's blending never shows the page through it
    a.depth = true;
    a.stencil = false;
    a.antialias = false;  // as the desktop draws it
    gl_ = emscripten_webgl_create_context(kCanvas, &a);
    if (gl_ <= 0) throw std::runtime_error("this browser cannot draw WebGL2 on the page's canvas");
    emscripten_webgl_make_context_current(gl_);
    fitCanvas();
    scale_ = SceneScale(SceneScale::startFor(dpr_, gfx::kLeastSceneScale), gfx::kLeastSceneScale, 1.0f);
    renderer_.setSceneScale(scale_.scale());
    lanerun_page_progress(0.2, "Preparando os gráficos…");
    next(&Page::makeShaders);
  }

  void makeShaders() {
    renderer_.init();
    lanerun_page_progress(0.4, "Preparando o som…");
    next(&Page::openSound);
  }

  // The audio context is made now, silent until the tap resumes it, so that the sound's rate
  // is known and the musics are made before the tap, after the first scene's pictures.
  void openSound() {
    speaker_.open();
    e_.setLinkOpener(std::make_unique<BrowserLinks>());
    // A phone or a tablet is played by touch; the first finger on the canvas says so too.
    e_.setTouchScreen(EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window); }) != 0);
    listen();
    renderer_.paintPicturesOf(e_, size_);
    picturesAsked_ = std::max<size_t>(renderer_.picturesToCome(), 1);
    lanerun_page_progress(0.5, "Pintando a cidade…");
    emscripten_request_animation_frame_loop(&Page::onWarmUp, this);
  }

  // Every music, those of the first scene first: each is made once, in the worker, and kept.
  void prepareMusic() {
    for (eng::AudioSource* s : e_.scene().all<eng::AudioSource>())
      if (eng::Assets::instance().has(eng::AssetKind::Music, s->clip)) mixer_.prepare(s->clip);
    for (const std::string& m : eng::Assets::instance().names(eng::AssetKind::Music)) mixer_.prepare(m);
  }

  // Until the tap: the first scene's pictures come from the worker, then one frame is drawn
  // under the start screen, and the page is ready.
  static EM_BOOL onWarmUp(double, void* self) {
    auto* p = static_cast<Page*>(self);
    Timed t(p->work_.start);
    return p->warmUp();
  }
  bool warmUp() {
    if (started_) return EM_FALSE;
    if (lost_) return EM_TRUE;
    renderer_.paintAhead();
    size_t left = renderer_.picturesToCome();
    if (!warmDrawn_) {
      double painted = 1.0 - static_cast<double>(std::min(left, picturesAsked_)) / static_cast<double>(picturesAsked_);
      lanerun_page_progress(0.5 + 0.45 * painted, "Pintando a cidade…");
      if (left > 0) return EM_TRUE;
      prepareMusic();
      fitCanvas();
      renderer_.draw(e_, size_, 0);
      ++draws_;
      warmDrawn_ = true;
      return EM_TRUE;
    }
    if (!ready_) {
      ready_ = true;
      lanerun_page_progress(1.0, "");
      EM_ASM({
        if (Module.lanerunReady) Module.lanerunReady();
      });
    }
    return EM_TRUE;  // later scenes' pictures keep coming while the page waits
  }

  static EM_BOOL onFrame(double nowMs, void* self) {
    auto* p = static_cast<Page*>(self);
    Timed t(p->work_.play);
    return p->frame(nowMs);
  }

  // Hidden, held upright under the cover, or without its GL context, no frame runs and the
  // settings are written (the game's own pause screen is a frame like any).
  bool frame(double nowMs) {
    upright_ = lanerun_page_upright() != 0;
    const eng::FrameLoop::Turn t = loop_.turn(nowMs / 1000.0, hidden_ || upright_ || lost_);
    if (lost_) return EM_TRUE;
    renderer_.paintAhead();
    if (t == eng::FrameLoop::Turn::Held) return EM_TRUE;
    if (t == eng::FrameLoop::Turn::Ran) {
      if (e_.hasScene() && e_.scene().name() != shownScene_) {
        shownScene_ = e_.scene().name();
        sceneFirstFrameMs_ = emscripten_get_now();
      }
      if (++frames_ == 1)
        EM_ASM({
          if (Module.lanerunFirstFrame) Module.lanerunFirstFrame();
        });
    }
    if (d_.finished()) {
      if (hooks_.finished) hooks_.finished();
      EM_ASM({
        if (Module.lanerunEnded) Module.lanerunEnded();
      });
      return EM_FALSE;
    }
    return EM_TRUE;
  }

  // The canvas's backing store follows its size on the page times the device's pixel ratio;
  // true when it changed.
  bool fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double dpr = emscripten_get_device_pixel_ratio();
    glm::ivec2 px(std::max(1, static_cast<int>(std::lround(w * dpr))),
                  std::max(1, static_cast<int>(std::lround(h * dpr))));
    css_ = glm::vec2(static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0)));
    if (dpr != dpr_) {
      dpr_ = dpr;
      e_.setDragThreshold(dragThresholdPixels(dpr));
    }
    if (px == size_) return false;
    size_ = px;
    emscripten_set_canvas_element_size(kCanvas, px.x, px.y);
    return true;
  }

  glm::vec2 toScreen(double cssX, double cssY) const {
    glm::vec2 perCss(static_cast<float>(size_.x) / css_.x, static_cast<float>(size_.y) / css_.y);
    return gfx::windowToScreen(glm::vec2(static_cast<float>(cssX), static_cast<float>(cssY)), perCss,
                               static_cast<float>(size_.y));
  }
  void pointer(eng::PointerInput::Type t, int id, glm::vec2 p) { e_.input().queuePointer({t, id, p}); }

  void listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Page::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Page::onKey);
    emscripten_set_mousedown_callback(kCanvas, this, true, &Page::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Page::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Page::onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, &Page::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &Page::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &Page::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &Page::onTouch);
    emscripten_set_visibilitychange_callback(this, true, &Page::onVisibility);
    emscripten_set_beforeunload_callback(this, &Page::onUnload);
    emscripten_set_webglcontextlost_callback(kCanvas, this, true, &Page::onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, true, &Page::onContextRestored);
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* ev, void* self) {
    auto* p = static_cast<Page*>(self);
    if (!p->started_) return EM_FALSE;
    const char* game = gameKeyForCode(ev->code);
    // The browser's own keys (reload, zoom, ...) stay the browser's.
    if (!game) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP)
      p->e_.input().queueKeyUp(game);
    else if (!ev->repeat)
      p->e_.input().queueKeyDown(game);
    return EM_TRUE;
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* ev, void* self) {
    auto* p = static_cast<Page*>(self);
    if (!p->started_) return EM_FALSE;
    glm::vec2 at = p->toScreen(ev->clientX, ev->clientY);
    p->mouse_ = at;
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (ev->button != 0) return EM_FALSE;
        p->mouseDown_ = true;
        p->pointer(eng::PointerInput::Type::Down, 0, at);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (p->mouseDown_) p->pointer(eng::PointerInput::Type::Move, 0, at);
        return EM_FALSE;
      case EMSCRIPTEN_EVENT_MOUSEUP:
        if (ev->button != 0 || !p->mouseDown_) return EM_FALSE;
        p->mouseDown_ = false;
        p->pointer(eng::PointerInput::Type::Up, 0, at);
        return EM_TRUE;
      default:
        return EM_FALSE;
    }
  }

  // Every finger that starts, moves or lifts in this event is a pointer of its own. Taking the
  // event keeps the browser from scrolling, zooming or making mouse events of it.
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* ev, void* self) {
    auto* p = static_cast<Page*>(self);
    if (!p->started_) return EM_TRUE;
    for (int i = 0; i < ev->numTouches; ++i) {
      const EmscriptenTouchPoint& t = ev->touches[i];
      if (!t.isChanged) continue;
      glm::vec2 at = p->toScreen(t.clientX, t.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        p->e_.setTouchScreen(true);
        p->pointer(eng::PointerInput::Type::Down, p->fingers_.down(t.identifier), at);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        if (int id = p->fingers_.find(t.identifier)) p->pointer(eng::PointerInput::Type::Move, id, at);
      } else if (int id = p->fingers_.up(t.identifier)) {
        p->pointer(eng::PointerInput::Type::Up, id, at);
      }
    }
    return EM_TRUE;
  }

  // Hidden (another tab, the phone's home screen, locked): the game pauses and the settings
  // are written now, for the player may never come back; shown again, it goes on.
  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* ev, void* self) {
    auto* p = static_cast<Page*>(self);
    p->hidden_ = ev->hidden != 0;
    // No frame runs while the page is hidden, so the sound and the settings are seen to here.
    if (p->hidden_) {
      p->speaker_.setPaused(true);
      p->e_.settings().flush();
    } else {
      p->speaker_.setPaused(p->loop_.held());
      p->loop_.restartClock();
    }
    return EM_FALSE;
  }
  static const char* onUnload(int, const void*, void* self) {
    static_cast<Page*>(self)->e_.settings().flush();
    return nullptr;  // no question to the player
  }

  // The browser took the GPU back (a phone short of memory, a driver reset): the game pauses
  // as when hidden; taking the event asks the browser to give the context back.
  static EM_BOOL onContextLost(int, const void*, void* self) {
    auto* p = static_cast<Page*>(self);
    p->lost_ = true;
    p->speaker_.setPaused(true);
    p->e_.settings().flush();
    return EM_TRUE;
  }
  // Back: everything the renderer had in the context is made again, and the game shows its
  // pause, for the player to go on when ready.
  static EM_BOOL onContextRestored(int, const void*, void* self) {
    auto* p = static_cast<Page*>(self);
    try {
      p->renderer_.contextLost();
      p->renderer_.init();
    } catch (const std::exception& err) {
      std::fprintf(stderr, "lanerun: the WebGL context came back unusable: %s\n", err.what());
      return EM_TRUE;
    }
    p->lost_ = false;
    ++p->restored_;
    // The player's own way to the game's pause screen: as if P was pressed (where the scene
    // has one; a menu waits for the player as it is).
    if (p->started_ && !p->e_.paused()) {
      p->e_.input().queueKeyDown("p");
      p->e_.input().queueKeyUp("p");
    }
    p->loop_.redrawHeld();
    p->warmDrawn_ = p->warmDrawn_ && p->started_;
    return EM_TRUE;
  }

  eng::FrameDriver& d_;
  eng::Engine& e_;
  Hooks hooks_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
  ArtWorker art_;
  gfx::Renderer renderer_;
  audio::Mixer mixer_;
  Speaker speaker_{mixer_};
  Fingers fingers_;
  SceneScale scale_{1, gfx::kLeastSceneScale, 1};
  Step step_ = nullptr;
  glm::ivec2 size_{0, 0};
  glm::vec2 css_{1, 1};
  double dpr_ = 0;
  glm::vec2 mouse_{-1, -1};
  bool mouseDown_ = false;
  bool ready_ = false, started_ = false, warmDrawn_ = false;
  bool hidden_ = false, upright_ = false, lost_ = false;
  int restored_ = 0;
  Work work_;
  size_t picturesAsked_ = 1;
  uint64_t frames_ = 0, draws_ = 0;
  // The scene the last frame showed, and when its first frame was drawn (performance.now()).
  std::string shownScene_;
  double sceneFirstFrameMs_ = -1;
  eng::FrameLoop loop_;
};

Page* gPage = nullptr;  // the page's one game, for as long as the page lives

// The game is built in a task of its own, after the one that ran main.
struct Making {
  std::function<Game()> make;
};

void makeGame(void* arg) {
  std::unique_ptr<Making> m(static_cast<Making*>(arg));
  try {
    double t0 = emscripten_get_now();
    Game g = m->make();
    gPage = new Page(*g.driver, std::move(g.hooks), emscripten_get_now() - t0);
    gPage->prepare();
  } catch (const std::exception& err) {
    std::fprintf(stderr, "lanerun: %s\n", eng::oneLine(err.what()).c_str());
    EM_ASM({
      if (Module.lanerunFailed) Module.lanerunFailed();
    });
  }
}

}  // namespace

void start(std::function<Game()> make) {
  // What the page and its tests reach: the run's state, the frame count, where a UI object
  // stands, the settings, the sound's state and the page's own.
  EM_ASM({
    window.lanerunTrace = function() { return UTF8ToString(_lanerun_trace()); };
    window.lanerunFrames = function() { return _lanerun_frames(); };
    window.lanerunRect = function(path) {
      var n = lengthBytesUTF8(path) + 1;
      var p = _malloc(n);
      stringToUTF8(path, p, n);
      var r = UTF8ToString(_lanerun_rect(p));
      _free(p);
      return r ? JSON.parse(r) : null;
    };
    window.lanerunSettings = function() { return JSON.parse(UTF8ToString(_lanerun_settings())); };
    // Sets one setting as the game's own rules do (a level's result only goes up), written at
    // the game's next flush: a test's way to stand for a win in a tab.
    window.lanerunSet = function(key, value) {
      var isText = typeof value == "string";
      var text = isText ? value : "";
      var n = lengthBytesUTF8(key) + 1;
      var m = lengthBytesUTF8(text) + 1;
      var k = _malloc(n);
      var t = _malloc(m);
      stringToUTF8(key, k, n);
      stringToUTF8(text, t, m);
      _lanerun_set(k, isText ? 0 : 1, isText ? 0 : value | 0, t);
      _free(k);
      _free(t);
    };
    window.lanerunAudio = function() {
      try {
        return AL.currentCtx ? AL.currentCtx.audioCtx.state : "none";
      } catch (e) {
        return "none";
      }
    };
    window.lanerunPage = function() { return JSON.parse(UTF8ToString(_lanerun_page())); };
    window.lanerunSetSceneScale = function(s) { _lanerun_set_scene_scale(s); };
    if (Module.lanerunStarting) Module.lanerunStarting();
  });
  emscripten_async_call(&makeGame, new Making{std::move(make)}, 0);
}

}  // namespace web

extern "C" {
// The page's "toque para começar" was tapped.
EMSCRIPTEN_KEEPALIVE void lanerun_begin() {
  if (web::gPage) web::gPage->begin();
}
// The trace line of the run as the last frame left it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lanerun_trace() {
  static std::string line;
  line = web::gPage ? web::gPage->trace() : std::string();
  return line.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* lanerun_rect(const char* path) {
  static std::string rect;
  rect = web::gPage ? web::gPage->rectOnPage(path) : std::string();
  return rect.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* lanerun_settings() {
  static std::string settings;
  settings = web::gPage ? web::gPage->settings() : std::string("{}");
  return settings.c_str();
}
EMSCRIPTEN_KEEPALIVE void lanerun_set(const char* key, int isInt, int value, const char* text) {
  if (!eng::Engine::hasCurrent()) return;
  if (isInt)
    eng::Engine::current().settings().setInt(key, value);
  else
    eng::Engine::current().settings().setString(key, text);
}
EMSCRIPTEN_KEEPALIVE const char* lanerun_page() {
  static std::string state;
  state = web::gPage ? web::gPage->state() : std::string("{}");
  return state.c_str();
}
EMSCRIPTEN_KEEPALIVE void lanerun_set_scene_scale(double s) {
  if (web::gPage) web::gPage->fixSceneScale(static_cast<float>(s));
}
EMSCRIPTEN_KEEPALIVE double lanerun_frames() { return web::gPage ? static_cast<double>(web::gPage->frames()) : 0; }
}
