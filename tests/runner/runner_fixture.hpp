#pragma once
// The smallest level that shows the runner's rules: three lane points, seven sound templates,
// the runner with an animation component and a swipe field over the screen, made in the order
// of the shipped level scenes (the runner's behaviour before the field's; a test holds the two
// orders together).

#include <string>

#include "ads/register.hpp"
#include "platform/core/engine.hpp"
#include "runner/FixedTouchField.hpp"
#include "runner/player.hpp"
#include "runner/register.hpp"
#include "state/state.hpp"

namespace runner_test {

inline void registerRunner() {
  eng::registerEngineComponents();
  ads::registerBehaviours(eng::Registry::instance());
  runner::registerBehaviours(eng::Registry::instance());
}

class RunnerLevel {
 public:
  static constexpr float kLaneX = 2.0f;  // lane n stands at x = (n - 2) * kLaneX
  static constexpr float kDt = 0.02f;    // one physics step per frame

  // The order the level's objects are made in: the shipped scenes make the runner first.
  enum class Made { RunnerFirst, FieldFirst };

  explicit RunnerLevel(Made made = Made::RunnerFirst) {
    registerRunner();
    state::resetAll();
    // Every movement of a held finger counts as a drag, so a frame's swipe is exact.
    e.setDragThreshold(0.0f);

    for (int n = 0; n <= 3; ++n) {
      eng::Object* p = e.scene().create("ponto" + std::to_string(n));
      p->setPosition({(n - 2) * kLaneX, 0, 0});
      points.push_back(p);
    }
    for (int n = 0; n < 7; ++n) sounds.push_back(eng::Prefab{e.scene().createTemplate("som" + std::to_string(n))});

    if (made == Made::FieldFirst) makeField();
    body = e.scene().create("player");
    body->add<eng::Animation>();
    runner = body->add<runner::player>();
    runner->pontos = points;
    runner->objSOM = sounds;
    if (made == Made::RunnerFirst) makeField();
    runner->seta = field;
  }

  void makeField() {
    eng::Object* canvas = e.scene().create("Canvas");
    eng::Object* toque = e.scene().create("toque", canvas);
    auto* rect = toque->add<eng::UIRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    toque->add<eng::Image>();
    field = toque->add<runner::FixedTouchField>();
  }

  // Where a behaviour stands in the order the frame updates them.
  size_t updateOrder(const eng::Behaviour* b) const {
    const auto& list = const_cast<eng::Engine&>(e).scene().behaviours();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == b) return i;
    return list.size();
  }

  // A key that goes down (and up again) in the next frame.
  void press(const std::string& key) {
    e.input().queueKeyDown(key);
    e.input().queueKeyUp(key);
  }
  void pointer(eng::PointerInput::Type t, glm::vec2 at) { e.input().queuePointer({t, 0, at}); }
  void fingerDown() {
    finger = {640, 360};
    pointer(eng::PointerInput::Type::Down, finger);
  }
  void fingerMove(glm::vec2 by) {
    finger += by;
    pointer(eng::PointerInput::Type::Move, finger);
  }
  void fingerUp() { pointer(eng::PointerInput::Type::Up, finger); }

  void frame(float dt = kDt) { e.frame(dt); }
  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) e.frame(dt);
  }

  // Copies of sound slot n made so far (the templates themselves are not live objects).
  int soundsOf(int n) const {
    int count = 0;
    for (auto& o : const_cast<eng::Engine&>(e).scene().objects())
      if (o->name == "som" + std::to_string(n) && !o->pendingDestroy()) ++count;
    return count;
  }
  int allSounds() const {
    int count = 0;
    for (int n = 0; n < 7; ++n) count += soundsOf(n);
    return count;
  }
  std::string clip() const { return body->get<eng::Animation>()->current(); }

  eng::Engine e;
  runner::FixedTouchField* field = nullptr;
  runner::player* runner = nullptr;
  eng::Object* body = nullptr;
  std::vector<eng::Handle<eng::Object>> points;
  std::vector<eng::Prefab> sounds;
  glm::vec2 finger{0.0f};
};

}  // namespace runner_test
