#include "platform/web/web.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/core/engine.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/pointer.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/web/audio.hpp"
#include "platform/web/dom_input.hpp"

namespace web {

namespace {

// The page's one canvas, which the page's style keeps over the whole window, so a pointer's
// position in the window (clientX, clientY) is its position on the canvas.
constexpr const char* kCanvas = "#canvas";

// Links open in a new tab, away from the game; the engine lets through only the configured
// http(s) links.
class BrowserLinks : public eng::LinkOpener {
 public:
  void open(const std::string& url) override {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  }
};

class Page {
 public:
  Page(eng::FrameDriver& d, Hooks hooks) : d_(d), e_(d.engine()), hooks_(std::move(hooks)) {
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
    renderer_.init();
    renderer_.paintPicturesOf(e_);
    e_.setLinkOpener(std::make_unique<BrowserLinks>());
    // A phone or a tablet is played by touch; the first finger on the canvas says so too.
    e_.setTouchScreen(EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 || ('ontouchstart' in window); }) != 0);
    listen();
  }

  // The first tap: sound may start now, and the frames.
  void begin() {
    if (started_) return;
    started_ = true;
    speaker_.open();
    emscripten_request_animation_frame_loop(&Page::onFrame, this);
  }

  // While the page waits for its first tap, the first scene's pictures are painted ahead, one a
  // frame.
  void warmUp() { emscripten_request_animation_frame_loop(&Page::onWarmUp, this); }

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

 private:
  static EM_BOOL onWarmUp(double, void* self) {
    auto* p = static_cast<Page*>(self);
    if (p->started_) return EM_FALSE;
    p->renderer_.paintAhead();
    return EM_TRUE;
  }
  static EM_BOOL onFrame(double nowMs, void* self) { return static_cast<Page*>(self)->frame(nowMs); }

  bool frame(double nowMs) {
    // Hidden, no frame runs (the game's own pause screen is a frame like any).
    bool wantPause = hidden_;
    if (wantPause != paused_) {
      paused_ = wantPause;
      speaker_.setPaused(paused_);
      if (paused_) e_.settings().flush();
      drawnPaused_ = false;
    }
    bool resized = fitCanvas();
    if (paused_) {
      // The picture of the last frame, drawn again only when it changes.
      if (!drawnPaused_ || resized) {
        renderer_.draw(e_, size_, 0);
        drawnPaused_ = true;
      }
      lastMs_ = -1;  // resuming starts from a fresh clock, not with the time away
      return EM_TRUE;
    }
    e_.setScreenSize(glm::vec2(size_));
    float realDelta = lastMs_ < 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
    d_.frame(realDelta);
    mixer_.update(e_);
    speaker_.feed();
    gfx::markHovered(e_, mouse_);
    renderer_.draw(e_, size_, e_.deltaTime());
    renderer_.paintAhead();
    if (++frames_ == 1)
      EM_ASM({
        if (Module.lanerunFirstFrame) Module.lanerunFirstFrame();
      });
    if (d_.finished()) {
      e_.settings().flush();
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
      p->speaker_.setPaused(false);
      p->lastMs_ = -1;
    }
    return EM_FALSE;
  }
  static const char* onUnload(int, const void*, void* self) {
    static_cast<Page*>(self)->e_.settings().flush();
    return nullptr;  // no question to the player
  }

  eng::FrameDriver& d_;
  eng::Engine& e_;
  Hooks hooks_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
  gfx::Renderer renderer_;
  audio::Mixer mixer_;
  Speaker speaker_{mixer_};
  Fingers fingers_;
  glm::ivec2 size_{0, 0};
  glm::vec2 css_{1, 1};
  double dpr_ = 0;
  glm::vec2 mouse_{-1, -1};
  bool mouseDown_ = false;
  bool started_ = false, hidden_ = false, paused_ = false, drawnPaused_ = false;
  double lastMs_ = -1;
  uint64_t frames_ = 0;
};

Page* gPage = nullptr;  // the page's one game, for as long as the page lives

}  // namespace

void start(eng::FrameDriver& d, Hooks hooks) {
  gPage = new Page(d, std::move(hooks));
  gPage->warmUp();
  // What the page and its tests reach: the run's state, the frame count, where a UI object
  // stands, the settings and the sound's state.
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
    window.lanerunAudio = function() {
      try {
        return AL.currentCtx ? AL.currentCtx.audioCtx.state : "none";
      } catch (e) {
        return "none";
      }
    };
    if (Module.lanerunReady) Module.lanerunReady();
  });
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
EMSCRIPTEN_KEEPALIVE double lanerun_frames() { return web::gPage ? static_cast<double>(web::gPage->frames()) : 0; }
}
