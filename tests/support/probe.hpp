/*
 * Records engine callbacks as text in one process-wide list, so that a test can check which ones
 * ran and in what order. Entries start with the instance's label, as in "probe.awake", and contact
 * entries end with the other object's name, while counters stay on the instance. The list outlives
 * any scene and nothing here empties it, so a test that compares it whole must clear it first.
 * registerProbe has to run before the class is looked up by name.
 */
#pragma once
// A behaviour that records the calls it receives, for tests of the engine's frame.

#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace testing_support {

inline std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

class Probe : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<Probe>& d) {
    d.field("label", &Probe::label)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .field("light", &Probe::light)
        .field("spawn", &Probe::spawn)
        .field("count", &Probe::count)
        .field("cor", &Probe::cor);
  }
  std::string label = "probe";
  eng::Handle<eng::Object> target;
  std::vector<eng::Handle<eng::Object>> targets;
  eng::Handle<eng::Light> light;
  eng::Prefab spawn;
  int count = 0;
  eng::Color cor;
  int updates = 0;
  int begins = 0, stays = 0, ends = 0;
  bool spawnOnUpdate = false;
  bool logUpdates = true;

  void awake() override { calls().push_back(label + ".awake"); }
  void start() override { calls().push_back(label + ".start"); }
  void update() override {
    ++updates;
    if (logUpdates) calls().push_back(label + ".update");
    if (spawnOnUpdate && spawn) {
      // Lowered before the copy is made, so one request spawns once; with no prefab set the flag
      // stays up.
      spawnOnUpdate = false;
      eng::instantiate(spawn, {0, 0, 0}, glm::quat(0, 0, 0, 0));
    }
  }
  void onContactBegin(const eng::Contact& c) override {
    ++begins;
    calls().push_back(label + ".begin:" + c.other->name);
  }
  void onContactStay(const eng::Contact& c) override {
    ++stays;
    calls().push_back(label + ".stay:" + c.other->name);
  }
  void onContactEnd(const eng::Contact& c) override {
    ++ends;
    calls().push_back(label + ".end:" + c.other->name);
  }
  void onPointerDown(const eng::PointerEvent&) override { calls().push_back(label + ".down"); }
  void onPointerUp(const eng::PointerEvent&) override { calls().push_back(label + ".up"); }
  void onDrag(const eng::PointerEvent& e) override {
    // Shares ownership, so the record can still be read after the event is gone.
    record = e.record;
    calls().push_back(label + ".drag");
  }
  std::shared_ptr<eng::PointerRecord> record;
};

inline void registerProbe() {
  eng::registerEngineComponents();
  eng::Registry::instance().define<Probe>("Probe");
}

}  // namespace testing_support
