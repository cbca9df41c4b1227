// Cost of the engine's frame for scenes of the size a level reaches, of a level as the game
// plays it, and of a trace line; each with the allocations it makes (allocs/frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "game/options.hpp"
#include "game/run.hpp"
#include "game/session.hpp"
#include "game/trace.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"
#include "state/state.hpp"

// Every allocation of the process is counted; the benches read the count around their loops.
namespace {
unsigned long long gAllocations = 0;
}

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  ++gAllocations;
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
// GCC takes these for a mismatch with the library's own operator new, which they replace.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Counts the allocations of the timed loop and reports them per iteration.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& st) : st_(st), from_(gAllocations) {}
  ~AllocationCounter() {
    st_.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations - from_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& st_;
  unsigned long long from_;
};

class Spinner : public eng::Behaviour {
 public:
  void update() override { object().rotate({0, 90 * eng::deltaTime(), 0}); }
};

void registerAll() {
  eng::registerEngineComponents();
  eng::Registry::instance().define<Spinner>("Spinner");
}

eng::Object* street(eng::Engine& e) {
  eng::Object* s = e.scene().create("street");
  s->setPosition({0, -0.5f, 0});
  s->add<eng::BoxCollider>()->size = {6, 1, 4000};
  return s;
}

// A street, a runner and N spinning things with a part each, one in four with a collider.
void buildScene(eng::Engine& e, int objects) {
  street(e);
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

// N bodies with colliders resting on the street in three lanes, each apart from the others.
void buildBodies(eng::Engine& e, int bodies) {
  street(e);
  for (int i = 0; i < bodies; ++i) {
    eng::Object* o = e.scene().create("body");
    o->setPosition({float(i % 3) * 2 - 2, 1.0f, float(i / 3) * 2});
    o->add<eng::RigidBody>();
    o->add<eng::CapsuleCollider>();
  }
}

void BM_Frame(benchmark::State& st) {
  registerAll();
  eng::Engine e;
  buildScene(e, static_cast<int>(st.range(0)));
  for (int i = 0; i < 10; ++i) e.frame(1.0f / 60);  // the buffers grow in the first frames
  AllocationCounter count(st);
  for (auto _ : st) e.frame(1.0f / 60);
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(400)->Arg(1600);

// A frame of 50 physics steps' worth is not what a level does: one frame (about one step).
void BM_FrameBodies(benchmark::State& st) {
  registerAll();
  eng::Engine e;
  buildBodies(e, static_cast<int>(st.range(0)));
  for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);  // landed and resting
  AllocationCounter count(st);
  for (auto _ : st) e.frame(1.0f / 60);
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_FrameBodies)->Arg(100)->Arg(400)->Arg(1600);

void BM_SceneBuild(benchmark::State& st) {
  registerAll();
  for (auto _ : st) {
    eng::Engine e;
    buildScene(e, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(e.scene().objects().size());
  }
}
BENCHMARK(BM_SceneBuild)->Arg(400);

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

void BM_TraceLine(benchmark::State& st) {
  eng::registerEngineComponents();
  eng::Engine e;
  game::TraceFormatter f;
  f.line(e);
  AllocationCounter count(st);
  for (auto _ : st) benchmark::DoNotOptimize(f.line(e).size());
}
BENCHMARK(BM_TraceLine);

// Options for a run of the game in a temporary settings folder, removed with it.
class TempRun {
 public:
  explicit TempRun(std::vector<std::string> args) {
    dir_ = (std::filesystem::temp_directory_path() / "lanerun-bench-XXXXXX").string();
    if (!mkdtemp(dir_.data())) dir_.clear();
    args.insert(args.begin(), "lanerun");
    args.push_back("--data-dir");
    args.push_back(dir_);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    options = game::parseOptions(static_cast<int>(argv.size()), argv.data());
  }
  ~TempRun() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool ok() const { return !dir_.empty(); }
  game::Options options;

 private:
  std::string dir_;
};

// The first level as the game plays it, headless, with or without the autoplayer: the
// frames after the level's first second (61..2060), each a whole frame of the run, with the
// allocations of the average frame, of the worst one, and how many frames allocated at all.
// Every repetition starts from the program-start state, as a fresh process would: the shared
// run state outlives a run (the start gate fase.tempo only grows), so without the reset a
// second repetition would play a different level. The items collected by the end say that
// each repetition played the same frames.
void BM_Level(benchmark::State& st) {
  state::resetAll();
  std::vector<std::string> args = {"--headless", "--scene", "fase01_3", "--set", "personagem=3", "--seed", "3"};
  if (st.range(0) != 0) args.push_back("--autoplay");
  TempRun t(args);
  if (!t.ok()) {
    st.SkipWithError("no temporary directory");
    return;
  }
  {
    game::Run run(t.options, false);
    for (int i = 0; i < 60; ++i) run.frame(t.options.dt);
    unsigned long long worst = 0, allocating = 0;
    {
      AllocationCounter count(st);
      for (auto _ : st) {
        const unsigned long long before = gAllocations;
        run.frame(t.options.dt);
        const unsigned long long made = gAllocations - before;
        worst = std::max(worst, made);
        allocating += made > 0;
      }
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["worst frame allocs"] = static_cast<double>(worst);
    st.counters["frames allocating"] = static_cast<double>(allocating);
    st.counters["items"] = state::player::mangas;
  }
}
BENCHMARK(BM_Level)->ArgName("autoplay")->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// An object of N components asked, as rules and the engine ask every frame, for a component it
// lacks (a camera on the runner) and for the one attached last: one lookup an iteration each.
void BM_ComponentLookup(benchmark::State& st) {
  eng::registerEngineComponents();
  eng::Engine e;
  eng::Object* o = e.scene().create("runner");
  for (int i = 1; i < st.range(0); ++i) o->add<eng::MeshRenderer>();
  o->add<eng::RigidBody>();
  for (auto _ : st) {
    benchmark::DoNotOptimize(o->get<eng::Camera>());
    benchmark::DoNotOptimize(o->get<eng::RigidBody>());
  }
  st.SetItemsProcessed(st.iterations() * 2);
}
BENCHMARK(BM_ComponentLookup)->Arg(4)->Arg(64)->Arg(20000)->Iterations(100000);
// A level scene built from its data, as the level select's load builds it: level N for
// the third character, with the allocations a build makes.
void BM_LevelScene(benchmark::State& st) {
  state::resetAll();
  char scene[16];
  std::snprintf(scene, sizeof scene, "fase%02d_3", static_cast<int>(st.range(0)));
  TempRun t({"--headless", "--set", "personagem=3", "--seed", "3"});
  if (!t.ok()) {
    st.SkipWithError("no temporary directory");
    return;
  }
  game::Session session(t.options);
  // The data files read once, as in play. Not through Session::start, so that a profile of
  // Session::start alone (tools/bench.sh) holds the timed builds only.
  session.engine().loadSceneNow(scene);
  AllocationCounter count(st);
  for (auto _ : st) session.start(scene);
  st.SetLabel(scene);
}
BENCHMARK(BM_LevelScene)->DenseRange(1, 12)->Iterations(10)->Unit(benchmark::kMillisecond);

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
    objects.push_back(
        {{"use", "peca"},
         {"name", "o" + std::to_string(i)},
         {"position", {i % 3, 0, i}},
         {"components",
          {{{"type", "Linker"}, {"target", "o" + std::to_string((i * 7919 + 1) % n) + "/parte"}, {"spawn", "peca"}}}}});
  const nlohmann::json doc = {
      {"templates",
       {{{"name", "peca"}, {"children", {{{"name", "parte"}, {"components", {{{"type", "MeshRenderer"}}}}}}}}}},
      {"objects", objects}};
  eng::Engine e;
  eng::SceneLoader loader(".");
  for (auto _ : st) benchmark::DoNotOptimize(loader.build("bench", doc, "bench.json", nlohmann::json::object(), 0));
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
