#pragma once
// The engine core: one frame loop shared by every backend, time and time scale, the scene
// manager and the services the game's rules use. The free functions at the bottom are the
// rules' view of it.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "components.hpp"
#include "input.hpp"
#include "scene.hpp"
#include "services.hpp"
#include "settings.hpp"
#include "ui.hpp"

namespace eng {

// Builds a scene by name; the game provides it (scene data loader). Throws on bad data.
using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& name, uint64_t eligibleFrame)>;

class Engine {
 public:
  // The longest frame delta the game sees; a stall turns into slow motion, not a jump.
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  static_assert(PhysicsWorld::kMaxStepsPerFrame * PhysicsWorld::kFixedStep >= kMaxDelta,
                "the longest frame must hold all of its physics steps");
  // A press turns into a drag once the pointer has moved this far, in screen pixels.
  static constexpr float kDefaultDragThreshold = 10.0f;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  // --- set-up
  void setSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
  void setCatalogue(std::set<std::string> names) { catalogue_ = std::move(names); }
  bool inCatalogue(const std::string& name) const { return catalogue_.empty() || catalogue_.count(name) > 0; }
  void setAdService(std::unique_ptr<AdService> s) { ads_ = std::move(s); }
  void setLinkOpener(std::unique_ptr<LinkOpener> l) { links_ = std::move(l); }
  void setScreenSize(glm::vec2 s) { screen_ = s; }
  // The backend's word on how the game is played: with fingers on a touch screen, or with a
  // keyboard (the default). What the game tells a newcomer follows it.
  void setTouchScreen(bool touch) { touch_ = touch; }
  bool touchScreen() const { return touch_; }
  // Configuration values (advert unit, links, ...) by key; absent reads empty.
  void setConfig(const std::string& key, const std::string& value) { config_[key] = value; }
  std::string config(const std::string& key) const {
    auto it = config_.find(key);
    return it == config_.end() ? std::string() : it->second;
  }
  void setDragThreshold(float px) { dragThreshold_ = px; }
  // Replaces the scene at once (start-up and tests). A scene that fails to build (its error
  // is rethrown, here and from frame()) leaves an empty scene of that name.
  void loadSceneNow(const std::string& name);
  void setScene(std::unique_ptr<Scene> s);

  // Presses and releases the button of the UI object at path in this frame's UI phase.
  void queueClick(const std::string& path) {
    if (onClick) onClick(path);
    clicks_.push_back(path);
  }
  // Told of every click queued, for recording a replay.
  std::function<void(const std::string&)> onClick;

  // --- the frame
  // One call of the backend's loop. While an advert covers the game the input of a call is
  // the advert's: a tap on its close button closes it, and no key pressed, swipe, tap or
  // queued click reaches the scene. The game's time stands still under it: until the advert
  // is closed a call runs no frame (the frame count stays, no trace line); the call that
  // closes it runs the frame that was due, as if no time had passed. Only the advert service
  // lives on in real time.
  void frame(float realDelta);
  // Whether the last call ran a frame of the game (false while an advert covered it).
  bool frameRan() const { return frameRan_; }

  // --- what the rules use
  float deltaTime() const { return delta_; }
  float unscaledDelta() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frame_; }
  // Seconds of play before this frame: the sum of the deltas of the frames run so far (each
  // cut at kMaxDelta, paused frames and slow motion counted whole, time under an advert not at
  // all). A replay timed in seconds plays by it at any frame rate.
  double playedSeconds() const { return played_; }
  // Requests a scene load after this frame; a name outside the catalogue is refused.
  void requestLoad(const std::string& name);
  const std::string& pendingLoad() const { return pendingLoad_; }
  const std::string& loadRequestedThisFrame() const { return loadThisFrame_; }

  Scene& scene() { return *scene_; }
  bool hasScene() const { return scene_ != nullptr; }
  Input& input() { return input_; }
  Settings& settings() { return settings_; }
  Random& random() { return random_; }
  AdService& ads() { return *ads_; }
  LinkOpener* links() { return links_.get(); }
  // Opens an external link in the system's browser, only if it is one of the configured links
  // (each an http(s) address checked when the configuration was read) and a real page, not a
  // placeholder; every other address is refused, and false says so. Each link opened is
  // recorded (headless opens nothing).
  bool openLink(const std::string& url);
  const std::vector<std::string>& linksAskedFor() const { return linksAsked_; }
  glm::vec2 screenSize() const { return screen_; }

  // UI layout: the screen rectangle of a UI object (reference layout scaled to the screen).
  ScreenRect rectOf(const Object& o) const;
  // Its size as laid out on a screen of that size, before any rect scale: what a picture it
  // shows is painted for.
  glm::vec2 laidOutSize(const Object& o, glm::vec2 screen) const;
  float uiScale() const;
  // The topmost active raycast target under a screen point, or null; while paused, only one
  // of the pause screen's.
  Object* raycastUI(glm::vec2 p) const;
  // The close button of the advert over the game, in screen pixels: where backends draw it
  // and where a tap closes the advert, as any tap arrives, through the input.
  ScreenRect advertCloseRect() const;
  // What the advert over the game shows, by the names of pictures made in code: the card in
  // the middle and the close button. The game names them; a backend only draws them (empty:
  // nothing there).
  struct AdvertPictures {
    std::string card, close;
  };
  void setAdvertPictures(AdvertPictures p) { advertPictures_ = std::move(p); }
  const AdvertPictures& advertPictures() const { return advertPictures_; }
  // The active camera of the scene (the first active object with an enabled Camera).
  Object* activeCamera() const;

  // The player's runner was hit (strength 0..1, 1 for a run that stops). The rules raise it;
  // the renderer shakes and flashes, the backends vibrate. Nothing in the game reads it back,
  // so it changes no rule and no trace.
  struct Impact {
    uint64_t count = 0;  // impacts so far: a reader compares it with the last count it saw
    float strength = 0;  // of the latest
  };
  void impact(float strength) {
    ++impact_.count;
    impact_.strength = strength < 0 ? 0 : strength > 1 ? 1 : strength;
  }
  const Impact& lastImpact() const { return impact_; }

  // --- the game's pause
  // The game pauses on its own pause screen, from the next frame on (screen null: it goes
  // on). While paused the game's time stands still and the game is that screen: a frame runs
  // the input, and the start, pointer and update phases of the behaviours in the screen's
  // tree alone; taps and queued clicks reach nothing outside it, presses begun outside it
  // end; no physics, animation or sound clock runs; destroys, the settings, the trace line
  // and a scene load happen as in any frame. A scene load ends the pause.
  void pauseOn(Object* screen) {
    pauseAsked_ = screen;
    pauseChange_ = true;
  }
  // This frame runs paused.
  bool paused() const { return pauseScreen_.get() != nullptr; }

  // Called at the end of each frame, after destroys and before a scene load (trace).
  std::function<void()> endOfFrame;

 private:
  void startPhase();
  void uiPhase();
  void updatePhase();
  void lateUpdatePhase();
  // Whether an object (a behaviour's) takes part in this frame: always, or while paused only
  // inside the pause screen's tree.
  bool runsNow(const Object& o) const { return !pausedOn_ || inPauseScreen(o); }
  bool runsNow(const Component& c) const { return !pausedOn_ || inPauseScreen(c.object()); }
  bool inPauseScreen(const Object& o) const;
  void enginePhase();
  void endPhase();
  void dispatchPointer(const PointerInput& p);
  // The input of a call that begins under an advert; true when it closed the advert.
  bool coveredCall();
  // Presses in progress end where they are, without a click, as when the screen is taken
  // from under the finger: no drag or release of theirs comes later.
  void cancelPresses();
  struct Press;
  void endPresses(std::vector<Press>& presses);
  void click(Object& buttonObject);
  // Drops the scene and builds the named one; rethrows the builder's error after leaving an
  // empty scene in place.
  void replaceScene(const std::string& name, uint64_t eligibleFrame);

  std::unique_ptr<Scene> scene_;
  SceneBuilder builder_;
  std::set<std::string> catalogue_;
  std::map<std::string, std::string> config_;
  Input input_;
  Settings settings_;
  Random random_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<LinkOpener> links_;
  std::vector<std::string> linksAsked_;
  glm::vec2 screen_{kReferenceWidth, kReferenceHeight};
  float dragThreshold_ = kDefaultDragThreshold;
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  double played_ = 0;
  uint64_t frame_ = 0;
  bool frameRan_ = false;
  bool touch_ = false;
  Handle<Object> pauseScreen_, pauseAsked_;
  Object* pausedOn_ = nullptr;  // this frame's pause screen, or null
  bool pauseChange_ = false;
  Impact impact_;
  AdvertPictures advertPictures_;
  std::string pendingLoad_, loadThisFrame_;
  std::vector<std::string> clicks_;

  struct Press {
    int pointerId;
    Handle<Object> target;  // the object that got the pointer down
    Handle<Object> button;  // the button pressed, for the click on release
    std::shared_ptr<PointerRecord> record;
    bool moved = false;
  };
  std::vector<Press> presses_;
  Engine* previous_ = nullptr;
};

// ---- the rules' view of the engine ----
float deltaTime();
// The number of the frame running, for a value that holds for the one frame it was measured in.
uint64_t frameCount();
// The frame's real time, before the time scale (and 0 while paused or under an advert too,
// as deltaTime is): for what a person waits for, not for the game's rules.
float unscaledDeltaTime();
void setTimeScale(float s);
float timeScale();
bool keyDown(std::string_view key);
bool keyHeld(std::string_view key);
void loadScene(const std::string& name);
// The scene shown, and the scene a load asked for in this frame (empty when none).
const std::string& sceneName();
const std::string& loadRequested();
// The game's pause screen: from the next frame the game is paused on it (Engine::pauseOn);
// resumeGame goes on from the next frame; gamePaused says whether this frame is paused.
void pauseGame(Object& screen);
void resumeGame();
bool gamePaused();
// Whether the game is played with fingers (Engine::setTouchScreen).
bool touchScreen();
Settings& settings();
// A draw in [low, high) from the stream of its purpose.
int randomRange(Draw purpose, int low, int high);
Object* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
void destroy(Object* o);
void destroy(Component* c);
Object* find(std::string_view name);
Object* findWithTag(std::string_view tag);
// A new empty object in the current scene.
Object* createObject(const std::string& name = "GameObject");
AdService& adService();
// A configuration value by key ("ad_unit_id", "links.autor1", ...); absent reads empty.
std::string config(const std::string& key);
// Opens a configured external link (see Engine::openLink); false when it was refused.
bool openLink(const std::string& url);
// The runner was hit: the backends let the player feel it (see Engine::impact).
void impact(float strength);
// Where a UI object stands on the screen, in pixels from the bottom left (see Engine::rectOf).
ScreenRect screenRect(const Object& o);

}  // namespace eng
