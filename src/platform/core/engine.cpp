#include "engine.hpp"

#include <algorithm>
#include <cstdio>

#include "check.hpp"
#include "datafile.hpp"
#include "warn.hpp"

namespace eng {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : ads_(std::make_unique<OfflineAdService>(-1.0)) {
  previous_ = gCurrent;
  gCurrent = this;
  scene_ = std::make_unique<Scene>("");
}

Engine::~Engine() {
  scene_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::current() {
  ENG_CHECK(gCurrent, "no engine is running: create an eng::Engine first");
  return *gCurrent;
}

bool Engine::hasCurrent() { return gCurrent != nullptr; }

void Engine::setScene(std::unique_ptr<Scene> s) {
  scene_ = std::move(s);
  presses_.clear();
  pausedOn_ = nullptr;  // the pause screen went with its scene
}

void Engine::loadSceneNow(const std::string& name) { replaceScene(name, frame_); }

void Engine::replaceScene(const std::string& name, uint64_t eligibleFrame) {
  ENG_CHECK(builder_, "no scene builder set: Engine::setSceneBuilder before a scene loads");
  scene_.reset();  // the old scene goes whole before the new one is built
  try {
    setScene(builder_(name, eligibleFrame));
  } catch (...) {
    // Bad data found late: the engine goes on with an empty scene of that name, never with
    // none, and the caller hears why.
    setScene(std::make_unique<Scene>(name));
    throw;
  }
}

void Engine::requestLoad(const std::string& name) {
  if (!inCatalogue(name)) {
    warn("refused to load \"" + oneLine(name) + "\": not a scene of the game");
    return;
  }
  pendingLoad_ = name;
  loadThisFrame_ = name;
}

void Engine::frame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  loadThisFrame_.clear();
  ads_->tick(realDelta);
  if (ads_->overlayOpen() && !coveredCall()) {
    frameRan_ = false;
    delta_ = unscaledDelta_ = 0;
    return;
  }
  frameRan_ = true;
  if (pauseChange_) {
    pauseScreen_ = pauseAsked_;
    pauseChange_ = false;
  }
  // Looked up once a frame: destroys wait for the frame's end.
  pausedOn_ = pauseScreen_.get();
  const bool pausedNow = pausedOn_ != nullptr;
  const float frameDelta = std::min(realDelta, kMaxDelta);
  unscaledDelta_ = pausedNow ? 0.0f : frameDelta;
  delta_ = unscaledDelta_ * timeScale_;
  scene_->setEligibleFrame(frame_ + 1);

  input_.beginFrame();
  startPhase();
  if (!pausedNow) scene_->physics().advance(*scene_, delta_);
  uiPhase();
  updatePhase();
  lateUpdatePhase();
  if (!pausedNow) enginePhase();
  try {
    endPhase();
  } catch (...) {
    ++frame_;  // the frame ran; only the scene it asked for failed
    played_ += frameDelta;
    throw;
  }
  ++frame_;
  played_ += frameDelta;
}

void Engine::startPhase() {
  // Only the behaviours not started yet, in creation order; those that still may not start
  // stay in the list. Index loop: a start routine may create behaviours, which join the end
  // of the list and wait for the next frame.
  auto& list = scene_->unstarted();
  const size_t n = list.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i].get();
    if (!b || b->started_) continue;
    if (b->eligibleFrame_ > frame_ || b->pendingDestroy() || !b->isActiveAndEnabled() || !runsNow(*b)) {
      list[kept++] = list[i];
      continue;
    }
    b->started_ = true;
    b->start();
  }
  list.erase(list.begin() + static_cast<long>(kept), list.begin() + static_cast<long>(n));
}

void Engine::updatePhase() {
  auto& list = scene_->behaviours();
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i].get();
    if (!b || !b->started_ || b->pendingDestroy()) continue;
    if (!b->isActiveAndEnabled() || !runsNow(*b)) continue;
    b->update();
  }
}

// After every update: what the frame decided (a scene asked for) is known to all. Only the
// few behaviours that take part are visited.
void Engine::lateUpdatePhase() {
  const auto& list = scene_->listOf<LateUpdater>();
  for (size_t i = 0; i < list.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(list[i]);
    if (!b || !b->started_ || b->pendingDestroy()) continue;
    if (!b->isActiveAndEnabled() || !runsNow(*b)) continue;
    dynamic_cast<LateUpdater*>(b)->lateUpdate();
  }
}

namespace {
bool within(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

bool Engine::inPauseScreen(const Object& o) const { return within(&o, pausedOn_); }

// Engine-driven components: animation time and sound templates.
void Engine::enginePhase() {
  // Index loops: nothing here attaches a component, but a destroy is only queued.
  const auto& animations = scene_->listOf<Animation>();
  for (size_t i = 0; i < animations.size(); ++i) {
    Component* c = animations[i];
    if (!c->enabled || c->pendingDestroy() || !c->ownerPtr()->activeInHierarchy()) continue;
    static_cast<Animation*>(c)->advance(delta_);
  }
  const auto& sources = scene_->listOf<AudioSource>();
  for (size_t i = 0; i < sources.size(); ++i) {
    Component* c = sources[i];
    if (!c->enabled || c->pendingDestroy() || !c->ownerPtr()->activeInHierarchy()) continue;
    auto* s = static_cast<AudioSource*>(c);
    if (s->playing_) {
      s->age += delta_;
      if (s->removeAfter > 0 && s->age > s->removeAfter) scene_->destroy(c->ownerPtr());
    }
  }
}

void Engine::endPhase() {
  scene_->flushDestroys();
  scene_->prepareCopies();
  pausedOn_ = pauseScreen_.get();  // a destroyed pause screen pauses nothing
  settings_.tick(unscaledDelta_);
  if (endOfFrame) endOfFrame();
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    // Written, and what other copies of the game stored read, before the next scene starts.
    settings_.sync();
    replaceScene(name, frame_ + 1);
  }
}

// --- UI

namespace {
// The reference layout scaled to fit a screen of that size.
float uiScaleFor(glm::vec2 screen) { return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight); }

// The rect of o on a screen of that size with its UI scale k; the rect scales (the objects'
// own local scales) applied or not.
ScreenRect layOut(const Object& o, glm::vec2 screen, float k, bool scaled) {
  ScreenRect parentRect{{0, 0}, screen};
  if (Object* p = o.parent(); p && p->get<UIRect>()) parentRect = layOut(*p, screen, k, scaled);
  const UIRect* r = o.get<UIRect>();
  if (!r) return parentRect;
  glm::vec2 span = parentRect.max - parentRect.min;
  glm::vec2 aMin = parentRect.min + span * r->anchorMin;
  glm::vec2 aMax = parentRect.min + span * r->anchorMax;
  glm::vec2 size = (aMax - aMin) + r->size * k;
  glm::vec2 anchorPoint = aMin + (aMax - aMin) * r->pivot;
  glm::vec2 pivotPos = anchorPoint + r->position * k;
  glm::vec2 scale = scaled ? glm::vec2(o.localScale().x, o.localScale().y) : glm::vec2(1);
  glm::vec2 mn = pivotPos - size * r->pivot * scale;
  glm::vec2 mx = mn + size * scale;
  return {glm::min(mn, mx), glm::max(mn, mx)};
}
}  // namespace

float Engine::uiScale() const { return uiScaleFor(screen_); }

ScreenRect Engine::rectOf(const Object& o) const { return layOut(o, screen_, uiScale(), true); }

glm::vec2 Engine::laidOutSize(const Object& o, glm::vec2 screen) const {
  ScreenRect r = layOut(o, screen, uiScaleFor(screen), false);
  return r.max - r.min;
}

namespace {
// Appends o and its subtree in drawing order; siblings go through the cache's working list,
// sorted there by order and then by their place among their parent's children.
void collectUI(Object* o, UiOrderCache& c) {
  if (!o->activeSelf()) return;
  if (const UIRect* r = o->get<UIRect>()) {
    c.order.push_back(o);
    c.keys.push_back(r->order);
  }
  const size_t from = c.siblings.size();
  uint32_t index = 0;
  for (auto& h : o->children())
    if (Object* k = h.get()) {
      const UIRect* r = k->get<UIRect>();
      c.siblings.push_back({r ? r->order : 0, index++, k});
    }
  const size_t to = c.siblings.size();
  std::sort(c.siblings.begin() + static_cast<long>(from), c.siblings.begin() + static_cast<long>(to),
            [](const UiOrderCache::Sibling& a, const UiOrderCache::Sibling& b) {
              return a.order != b.order ? a.order < b.order : a.index < b.index;
            });
  // By index: the walk below appends further siblings, which may move the list.
  for (size_t i = from; i < to; ++i) collectUI(c.siblings[i].object, c);
  c.siblings.resize(from);
}

// Whether the list was made since the last change it follows from.
bool upToDate(const Scene& scene, const UiOrderCache& c) {
  if (c.rectStamp != scene.uiRectStamp() || c.hierarchyStamp != Object::hierarchyStamp()) return false;
  // A listed rect's order may have been written since; one not listed counts only once it is
  // shown, which moves the hierarchy's stamp.
  for (size_t i = 0; i < c.order.size(); ++i)
    if (c.order[i]->get<UIRect>()->order != c.keys[i]) return false;
  return true;
}
}  // namespace

const std::vector<Object*>& uiDrawOrder(const Scene& scene) {
  UiOrderCache& c = scene.uiOrderCache();
  if (upToDate(scene, c)) return c.order;
  c.order.clear();
  c.keys.clear();
  c.siblings.clear();
  for (auto& o : scene.objects())
    if (!o->parent()) collectUI(o.get(), c);
  c.rectStamp = scene.uiRectStamp();
  c.hierarchyStamp = Object::hierarchyStamp();
  ++c.builds;
  return c.order;
}

Object* Engine::raycastUI(glm::vec2 p) const {
  const std::vector<Object*>& ui = uiDrawOrder(*scene_);
  for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
    Object* o = *it;
    const Graphic* g = o->get<Graphic>();
    if (!g || !g->raycastTarget || !g->enabled || !runsNow(*o)) continue;
    if (rectOf(*o).contains(p)) return o;
  }
  return nullptr;
}

bool Engine::openLink(const std::string& url) {
  bool configured = false;
  for (auto& [k, v] : config_)
    if (k.rfind("links.", 0) == 0 && v == url && !url.empty()) configured = true;
  if (!configured) {
    warn("refused to open \"" + oneLine(url) + "\": not a link of the configuration");
    return false;
  }
  // The configuration checks its links when read; a link set some other way is checked here.
  if (!isWebLink(url)) {
    warn("refused to open \"" + oneLine(url) + "\": not a web address");
    return false;
  }
  // A stand-in address would only show the browser's error page. Shipped so until the pages
  // are there: the caller says something in the game, and nothing goes to stderr.
  if (isPlaceholderLink(url)) return false;
  linksAsked_.push_back(url);
  if (links_) links_->open(url);
  return true;
}

void Engine::click(Object& o) {
  Button* b = o.get<Button>();
  if (!b || !b->interactable || !b->enabled) return;
  b->click();
}

ScreenRect Engine::advertCloseRect() const {
  float k = uiScale(), side = 72 * k, margin = 24 * k;
  return {{screen_.x - margin - side, screen_.y - margin - side}, {screen_.x - margin, screen_.y - margin}};
}

namespace {
Object* buttonOf(Object* o) {
  for (; o; o = o->parent())
    if (auto* b = o->get<Button>(); b && b->enabled && b->interactable) return o;
  return nullptr;
}

template <class F>
void forBehaviours(Object* o, F&& f) {
  if (!o || !o->activeInHierarchy()) return;
  for (auto& c : o->components())
    if (c->is<Behaviour>() && c->enabled && !c->pendingDestroy()) f(static_cast<Behaviour&>(*c));
}
}  // namespace

// A real advert service takes the screen from the game; the game's clock waits for it.
bool Engine::coveredCall() {
  cancelPresses();
  if (input_.beginCoveredCall()) ads_->closeOverlay();
  for (const PointerInput& p : input_.takePointerEvents())
    if (p.type == PointerInput::Type::Down && advertCloseRect().contains(p.position)) ads_->closeOverlay();
  clicks_.clear();
  return !ads_->overlayOpen();
}

void Engine::cancelPresses() {
  std::vector<Press> all = std::move(presses_);
  presses_.clear();
  endPresses(all);
}

void Engine::endPresses(std::vector<Press>& presses) {
  for (Press& pr : presses) {
    pr.record->dragging = false;
    pr.record->delta = {0, 0};
    if (Object* b = pr.button.get()) b->get<Button>()->pressed = false;
    // The press ends as a release where the pointer was: the swipe field lets go of it.
    PointerEvent ev{pr.pointerId, pr.record->position, pr.record};
    forBehaviours(pr.target.get(), [&](Behaviour& b) { b.onPointerUp(ev); });
  }
}

void Engine::dispatchPointer(const PointerInput& p) {
  auto press =
      std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointerId == p.pointerId; });
  switch (p.type) {
    case PointerInput::Type::Down: {
      if (press != presses_.end()) presses_.erase(press);
      if (ads_->overlayOpen()) {
        // The advert covers the game: only its close button answers.
        if (advertCloseRect().contains(p.position)) ads_->closeOverlay();
        return;
      }
      Press np;
      np.pointerId = p.pointerId;
      np.record = std::make_shared<PointerRecord>();
      np.record->pointerId = p.pointerId;
      np.record->position = np.record->pressPosition = p.position;
      Object* target = raycastUI(p.position);
      np.target = target;
      np.button = buttonOf(target);
      if (Object* b = np.button.get()) b->get<Button>()->pressed = true;
      PointerEvent ev{p.pointerId, p.position, np.record};
      forBehaviours(target, [&](Behaviour& b) { b.onPointerDown(ev); });
      presses_.push_back(std::move(np));
      break;
    }
    case PointerInput::Type::Move: {
      if (press == presses_.end()) return;
      auto& rec = *press->record;
      rec.delta += p.position - rec.position;
      rec.position = p.position;
      if (!rec.dragging && glm::length(p.position - rec.pressPosition) >= dragThreshold_) rec.dragging = true;
      press->moved = true;
      break;
    }
    case PointerInput::Type::Up: {
      if (press == presses_.end()) return;
      Press done = std::move(*press);
      presses_.erase(press);
      done.record->dragging = false;
      done.record->delta = {0, 0};
      done.record->position = p.position;
      PointerEvent ev{p.pointerId, p.position, done.record};
      forBehaviours(done.target.get(), [&](Behaviour& b) { b.onPointerUp(ev); });
      if (Object* bo = done.button.get()) {
        auto* button = bo->get<Button>();
        button->pressed = false;
        // A click is a release over the same button that was pressed.
        if (bo->activeInHierarchy() && buttonOf(raycastUI(p.position)) == bo) click(*bo);
      }
      break;
    }
  }
}

void Engine::uiPhase() {
  // A press begun outside the pause screen ends when the game pauses.
  if (paused()) {
    auto outside = std::stable_partition(presses_.begin(), presses_.end(), [&](const Press& pr) {
      const Object* t = pr.target.get();
      return t && runsNow(*t);
    });
    if (outside != presses_.end()) {
      std::vector<Press> ended(std::make_move_iterator(outside), std::make_move_iterator(presses_.end()));
      presses_.erase(outside, presses_.end());
      endPresses(ended);
    }
  }
  // Movement is per frame: the records start each frame still.
  for (auto& pr : presses_) {
    pr.record->delta = {0, 0};
    pr.moved = false;
  }
  for (auto& p : input_.takePointerEvents()) dispatchPointer(p);
  for (auto& path : clicks_) {
    Object* o = scene_->findPath(path);
    Button* b = o ? o->get<Button>() : nullptr;
    if (!b) {
      // The path comes from a replay script, whatever bytes it holds: the line stays one line.
      warn("click: no button at \"" + oneLine(path) + "\" in scene \"" + oneLine(scene_->name()) + "\"");
      continue;
    }
    // A click stands for a press and release on the button, which an advert or the pause
    // screen would cover.
    if (o->activeInHierarchy() && !ads_->overlayOpen() && runsNow(*o)) click(*o);
  }
  clicks_.clear();
  // Drag events go to the object the press began on, in every frame it moves.
  for (auto& pr : presses_) {
    if (!pr.moved || !pr.record->dragging) continue;
    PointerEvent ev{pr.pointerId, pr.record->position, pr.record};
    forBehaviours(pr.target.get(), [&](Behaviour& b) { b.onDrag(ev); });
  }
}

Object* Engine::activeCamera() const {
  for (auto& o : scene_->objects())
    if (auto* c = o->get<Camera>(); c && c->enabled && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// ---- the rules' view

float deltaTime() { return Engine::current().deltaTime(); }
uint64_t frameCount() { return Engine::current().frameCount(); }
float unscaledDeltaTime() { return Engine::current().unscaledDelta(); }
void setTimeScale(float s) { Engine::current().setTimeScale(s); }
float timeScale() { return Engine::current().timeScale(); }
bool keyDown(std::string_view key) { return Engine::current().input().keyDown(key); }
bool keyHeld(std::string_view key) { return Engine::current().input().keyHeld(key); }
void loadScene(const std::string& name) { Engine::current().requestLoad(name); }
const std::string& sceneName() { return Engine::current().scene().name(); }
const std::string& loadRequested() { return Engine::current().pendingLoad(); }
void pauseGame(Object& screen) { Engine::current().pauseOn(&screen); }
void resumeGame() { Engine::current().pauseOn(nullptr); }
bool gamePaused() { return Engine::current().paused(); }
bool touchScreen() { return Engine::current().touchScreen(); }
Settings& settings() { return Engine::current().settings(); }
int randomRange(Draw purpose, int low, int high) { return Engine::current().random().range(purpose, low, high); }
Object* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
  return Engine::current().scene().instantiate(prefab, position, rotation);
}
void destroy(Object* o) { Engine::current().scene().destroy(o); }
void destroy(Component* c) { Engine::current().scene().destroy(c); }
Object* find(std::string_view name) { return Engine::current().scene().find(name); }
Object* findWithTag(std::string_view tag) { return Engine::current().scene().findWithTag(tag); }
Object* createObject(const std::string& name) { return Engine::current().scene().create(name); }
AdService& adService() { return Engine::current().ads(); }
std::string config(const std::string& key) { return Engine::current().config(key); }
bool openLink(const std::string& url) { return Engine::current().openLink(url); }
void impact(float strength) { Engine::current().impact(strength); }
ScreenRect screenRect(const Object& o) { return Engine::current().rectOf(o); }

}  // namespace eng
