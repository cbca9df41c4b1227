#pragma once
// The front end's screens built in code: an engine whose scene loads are recorded instead of
// built, a canvas to hang graphics and buttons on, and frames run until a screen asks for
// its next scene.

#include <memory>
#include <string>
#include <vector>

#include "ads/fake_ads.hpp"
#include "ads/register.hpp"
#include "frontend/register.hpp"
#include "platform/core/engine.hpp"
#include "state/catalogue.hpp"
#include "state/state.hpp"

namespace frontend_test {

inline void registerFrontend() {
  eng::registerEngineComponents();
  ads::registerBehaviours(eng::Registry::instance());
  frontend::registerBehaviours(eng::Registry::instance());
}

class Screen {
 public:
  // Adverts that never finish loading, so every request shows up as one poll.
  static constexpr int kNeverLoads = 1 << 20;

  Screen() {
    registerFrontend();
    state::resetAll();
    e.setCatalogue(catalogue::all());
    e.setSceneBuilder([this](const std::string& name, uint64_t) {
      loads.push_back(name);
      return std::make_unique<eng::Scene>(name);
    });
    auto service = std::make_unique<ads_test::FakeAdService>(kNeverLoads);
    adverts = service.get();
    e.setAdService(std::move(service));
    root = e.scene().create("Canvas");
  }

  // A UI object under the canvas with a component of type G.
  template <class G>
  G* ui(const std::string& name) {
    return e.scene().create(name, root)->add<G>();
  }
  eng::Button* button(const std::string& name) { return ui<eng::Button>(name); }
  eng::AudioSource* audio(const std::string& name) { return e.scene().create(name)->add<eng::AudioSource>(); }

  // The button is pressed and released in the next frame's UI phase.
  void press(eng::Button* b) { e.queueClick(b->object().path()); }
  // A key that goes down (and up again) in the next frame.
  void key(const std::string& k) {
    e.input().queueKeyDown(k);
    e.input().queueKeyUp(k);
  }

  // One frame, unless a scene load has already replaced the screen.
  void frame(float dt) {
    if (loads.empty()) e.frame(dt);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Frames run until one asks for a scene, that frame included; n + 1 when none did in n.
  int framesUntilLoad(int n, float dt) {
    for (int run = 1; run <= n; ++run) {
      e.frame(dt);
      if (!loads.empty()) return run;
    }
    return n + 1;
  }
  std::string loaded() const { return loads.empty() ? std::string() : loads.front(); }
  int stored(const std::string& key) { return e.settings().getInt(key); }

  eng::Engine e;
  eng::Object* root = nullptr;
  ads_test::FakeAdService* adverts = nullptr;
  std::vector<std::string> loads;
};

}  // namespace frontend_test
