// Cost of the engine's frame for scenes of the size a level reaches.

#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

namespace {

class Spinner : public eng::Behaviour {
 public:
  void update() override { object().rotate({0, 90 * eng::deltaTime(), 0}); }
};

void buildScene(eng::Engine& e, int objects) {
  eng::Object* street = e.scene().create("street");
  street->setPosition({0, -0.5f, 0});
  street->add<eng::BoxCollider>()->size = {6, 1, 1000};
  eng::Object* runner = e.scene().create("runner");
  runner->setPosition({0, 1, 0});
  runner->add<eng::RigidBody>();
  runner->add<eng::CapsuleCollider>();
  for (int i = 0; i < objects; ++i) {
    eng::Object* o = e.scene().create("thing");
    o->setPosition({float(i % 3) - 1, 0.5f, float(i)});
    o->attach(std::make_unique<Spinner>(), "Spinner");
    if (i % 4 == 0) o->add<eng::BoxCollider>();
    eng::Object* part = e.scene().create("part", o);
    part->add<eng::MeshRenderer>();
  }
}

void BM_Frame(benchmark::State& st) {
  eng::registerEngineComponents();
  eng::Registry::instance().define<Spinner>("Spinner");
  eng::Engine e;
  buildScene(e, static_cast<int>(st.range(0)));
  for (auto _ : st) e.frame(1.0f / 60);
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(400)->Arg(1600);

void BM_Instantiate(benchmark::State& st) {
  eng::registerEngineComponents();
  eng::Engine e;
  eng::Object* tpl = e.scene().createTemplate("segment");
  for (int i = 0; i < 40; ++i) {
    eng::Object* p = e.scene().createTemplate("piece", tpl);
    p->add<eng::MeshRenderer>();
    if (i % 5 == 0) p->add<eng::BoxCollider>();
  }
  for (auto _ : st) {
    eng::Object* c = e.scene().instantiate(eng::Prefab{tpl}, {0, 0, 30}, glm::quat(1, 0, 0, 0));
    e.scene().destroy(c);
    e.scene().flushDestroys();
  }
}
BENCHMARK(BM_Instantiate);

// A behaviour pointing at another object by path, as the game's do.
class Linker : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<Linker>& d) { d.field("target", &Linker::target).field("spawn", &Linker::spawn); }
  eng::Handle<eng::Object> target;
  eng::Prefab spawn;
};

// Loading a scene of N objects, each a copy of a template with a part, each referring to the
// part of another object and to the template: the loader's cost grows with N, not N squared.
void BM_LoadScene(benchmark::State& st) {
  eng::registerEngineComponents();
  eng::Registry::instance().define<Linker>("Linker");
  const int n = static_cast<int>(st.range(0));
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    objects.push_back({{"use", "peca"},
                       {"name", "o" + std::to_string(i)},
                       {"position", {i % 3, 0, i}},
                       {"components",
                        {{{"type", "Linker"},
                          {"target", "o" + std::to_string((i * 7919 + 1) % n) + "/parte"},
                          {"spawn", "peca"}}}}});
  const nlohmann::json doc = {
      {"templates", {{{"name", "peca"}, {"children", {{{"name", "parte"}, {"components", {{{"type", "MeshRenderer"}}}}}}}}}},
      {"objects", objects}};
  eng::Engine e;
  eng::SceneLoader loader(".");
  for (auto _ : st) benchmark::DoNotOptimize(loader.build("bench", doc, "bench.json", nlohmann::json::object(), 0));
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
