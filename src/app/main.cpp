// lanerun: picks the backend and runs the game.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/options.hpp"
#include "game/session.hpp"
#include "game/trace.hpp"
#include "platform/core/loader.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/replay.hpp"
#include "state/catalogue.hpp"
#include "state/state.hpp"
#ifdef LANERUN_HAS_BOT
#include "bot/autoplayer.hpp"
#endif
#ifdef LANERUN_HAS_DESKTOP
#include "platform/sdl/desktop.hpp"
#endif

namespace {

void printSettings(eng::Engine& e) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : e.settings().all()) {
    if (auto* i = std::get_if<int>(&v))
      j[k] = *i;
    else
      j[k] = std::get<std::string>(v);
  }
  std::printf("%s\n", j.dump().c_str());
}

bool hasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// One line per scene reached, with the level's result, so a headless run shows the game.
struct Progress {
  // An unattended run stops at a scene that goes nowhere for this long, rather than idling
  // for ever on a screen that waits for a person.
  static constexpr double kStuckAfter = 600.0;  // seconds of game time
  std::string scene;
  bool reported = false;
  double inScene = 0;
  bool stuck() const { return inScene > kStuckAfter; }
  void after(eng::Engine& e) {
    inScene += e.unscaledDelta();
    if (e.scene().name() != scene) {
      scene = e.scene().name();
      reported = false;
      inScene = 0;
      std::printf("scene %s\n", scene.c_str());
      std::fflush(stdout);
    }
    // The outcome flags outlive their level; they speak of the scene only inside a level.
    bool level = catalogue::parseLevelScene(scene).has_value();
    if (level && !reported && (state::fase::atvVITORIA || state::fase::atvDERROTA)) {
      reported = true;
      if (state::fase::atvVITORIA)
        std::printf("  won with %d star%s\n", state::player::pontuacao, state::player::pontuacao == 1 ? "" : "s");
      else
        std::printf("  lost\n");
      std::fflush(stdout);
    }
  }
};

int runGame(const game::Options& o) {
  game::Session session(o);
  eng::Engine& e = session.engine();
  std::unique_ptr<headless::ReplayScript> script;
  if (!o.input.empty()) script = std::make_unique<headless::ReplayScript>(headless::ReplayScript::load(o.input));
  std::unique_ptr<game::TraceWriter> trace;
  if (!o.trace.empty()) {
    trace = std::make_unique<game::TraceWriter>(o.trace);
    if (!trace->ok()) throw std::invalid_argument("--trace: cannot write " + o.trace);
    e.endOfFrame = [&] { trace->write(e); };
  }
  std::unique_ptr<headless::Recorder> recorder;
  if (!o.record.empty()) {
    recorder = std::make_unique<headless::Recorder>(o.record);
    if (!recorder->ok()) throw std::invalid_argument("--record: cannot write " + o.record);
    recorder->attach(e);
  }
#ifdef LANERUN_HAS_BOT
  std::unique_ptr<bot::Autoplayer> autoplayer;
  if (o.autoplay) autoplayer = std::make_unique<bot::Autoplayer>();
#else
  if (o.autoplay) throw std::invalid_argument("--autoplay: this build has no autoplayer");
#endif
  session.start(o.scene);

  bool headlessRun = o.headless;
#ifdef LANERUN_HAS_DESKTOP
  if (!headlessRun && !hasDisplay()) {
    std::printf("lanerun: no display found; playing the story headless with the autoplayer instead\n");
    headlessRun = true;
  }
  if (!headlessRun) {
    desktop::Run run;
    run.script = script.get();
#ifdef LANERUN_HAS_BOT
    if (autoplayer) run.beforeFrame = [&](eng::Engine& en) { autoplayer->frame(en); };
#endif
    int rc = desktop::run(e, o, run);
    if (recorder) recorder->finish(e.frameCount());
    if (o.printSettings) printSettings(e);
    return rc;
  }
#else
  if (!headlessRun) {
    if (!hasDisplay())
      std::printf("lanerun: no display found; ");
    else
      std::printf("lanerun: this build has no window backend; ");
    std::printf("playing the story headless instead\n");
    headlessRun = true;
  }
#endif
  bool story = !o.headless;  // started without --headless and fell back here
  Progress progress;
  headless::RunOptions run;
  run.frames = o.frames;
  run.dt = o.dt;
  run.script = script.get();
#ifdef LANERUN_HAS_BOT
  if (autoplayer || story) {
    if (!autoplayer) autoplayer = std::make_unique<bot::Autoplayer>();
    run.beforeFrame = [&](eng::Engine& en) { autoplayer->frame(en); };
  }
#endif
  if (story) {
    run.afterFrame = [&](eng::Engine& en) { progress.after(en); };
    run.stop = [&](eng::Engine&) {
      if (!progress.stuck()) return false;
      std::printf("scene %s goes no further on its own; stopping\n", progress.scene.c_str());
      return true;
    };
  }
  headless::run(e, run);
  if (recorder) recorder->finish(e.frameCount());
  e.settings().flush();
  if (o.printSettings) printSettings(e);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    game::Options o = game::parseOptions(argc, argv);
    if (o.help) {
      std::fputs(game::usage(), stdout);
      return 0;
    }
    return runGame(o);
  } catch (const eng::DataError& e) {
    std::fprintf(stderr, "lanerun: %s\n", e.what());
    return 2;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "lanerun: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanerun: %s\n", e.what());
    return 2;
  }
}
