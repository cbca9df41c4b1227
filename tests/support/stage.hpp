#pragma once
// An engine for rules that load scenes: every name the game loads is accepted, and each load
// is recorded and replaced by an empty scene. Frames stop once a scene has changed, since the
// behaviours that asked for it went with their scene.

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "state/catalogue.hpp"

namespace testing_support {

class Stage {
 public:
  // A power of two, so that clocks add up exactly and windows fall where expected.
  static constexpr float kDt = 1.0f / 64;

  Stage() {
    e.setCatalogue(catalogue::all());
    e.setSceneBuilder([this](const std::string& name, uint64_t eligible) {
      loads.push_back(name);
      auto s = std::make_unique<eng::Scene>(name);
      s->setEligibleFrame(eligible);
      return s;
    });
  }

  // One frame, unless the scene has already changed. True while the scene is still there
  // after it, and with it every object and behaviour the test holds.
  bool frame(float dt = kDt) {
    if (!loads.empty()) return false;
    e.frame(dt);
    return loads.empty();
  }
  // Frames until a scene is loaded, at most n; returns how many ran, the loading one included.
  int framesUntilLoad(int n, float dt = kDt) {
    int run = 0;
    for (; run < n && loads.empty(); ++run) e.frame(dt);
    return run;
  }

  eng::Object* make(const std::string& name, glm::vec3 at = {0, 0, 0}, eng::Object* parent = nullptr) {
    eng::Object* o = e.scene().create(name, parent);
    o->setPosition(at);
    return o;
  }
  eng::Prefab templ(const std::string& name) { return eng::Prefab{e.scene().createTemplate(name)}; }

  // Live objects of that name (copies keep their template's name).
  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : const_cast<eng::Engine&>(e).scene().objects())
      if (o->name == name && !o->pendingDestroy()) ++n;
    return n;
  }
  eng::Object* last(const std::string& name) const {
    eng::Object* found = nullptr;
    for (auto& o : const_cast<eng::Engine&>(e).scene().objects())
      if (o->name == name && !o->pendingDestroy()) found = o.get();
    return found;
  }

  eng::Engine e;
  std::vector<std::string> loads;
};

}  // namespace testing_support
