// lanerun: picks the backend and runs the game.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "game/options.hpp"
#include "game/run.hpp"
#include "platform/core/datafile.hpp"
#include "platform/headless/headless.hpp"
#ifdef LANERUN_HAS_DESKTOP
#include "platform/sdl/desktop.hpp"
#endif
#ifdef LANERUN_HAS_WEB
#include "game/trace.hpp"
#include "platform/web/web.hpp"
#endif

namespace {

bool hasDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

#ifdef LANERUN_HAS_DESKTOP
desktop::Settings windowSettings(const game::Options& o) {
  desktop::Settings s;
  s.width = o.width;
  s.height = o.height;
  s.fullscreen = o.fullscreen;
  s.screenshot = o.screenshot;
  s.atFrame = o.atFrame;
  s.benchFrames = o.benchFrames;
  // Measured and scripted runs step by the fixed delta, so that frame N shows the same
  // moment as in a headless run; play uses real time.
  s.fixedStep = !o.screenshot.empty() || o.benchFrames > 0 || !o.input.empty();
  s.dt = o.dt;
  return s;
}
#endif

#ifdef LANERUN_HAS_WEB
// In a page: the browser's frame loop drives the run after main has returned, so the run
// lives as long as the page. The page's address gives the options (see index.html).
int runInPage(const game::Options& o) {
  auto* run = new game::Run(o, false, web::browserSettings());
  web::Hooks hooks;
  hooks.traceLine = [run] { return game::traceLine(run->engine()); };
  hooks.finished = [run] {
    run->end();
    if (!run->failure().empty()) std::fprintf(stderr, "lanerun: %s\n", run->failure().c_str());
  };
  web::start(*run, std::move(hooks));
  return 0;
}
#endif

int runGame(const game::Options& o) {
#ifdef LANERUN_HAS_WEB
  return runInPage(o);
#endif
  bool window = !o.headless;
  if (window && !hasDisplay()) {
    std::printf("lanerun: no display found; playing the story headless with the autoplayer instead\n");
    window = false;
  }
#ifndef LANERUN_HAS_DESKTOP
  if (window) {
    std::printf("lanerun: this build has no window backend; playing the story headless instead\n");
    window = false;
  }
#endif
  // Started without --headless and fell back here: the story plays itself.
  bool story = !o.headless && !window;
  std::optional<game::Run> run;
  int rc = 0;
#ifdef LANERUN_HAS_DESKTOP
  // The window builds the game while it opens.
  if (window) rc = desktop::run([&]() -> eng::FrameDriver& { return run.emplace(o, story); }, windowSettings(o));
#endif
  if (!window) {
    run.emplace(o, story);
    headless::run(*run, o.dt);
  }
  run->end();
  if (!run->failure().empty()) {
    std::fprintf(stderr, "lanerun: %s\n", eng::oneLine(run->failure()).c_str());
    return 2;
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    game::Options o = game::parseOptions(argc, argv);
    if (o.help) {
      std::fputs(game::usage(), stdout);
      return 0;
    }
    if (o.version) {
      std::printf("lanerun %s\n", game::version());
      return 0;
    }
    return runGame(o);
  } catch (const std::exception& e) {
    // Bad options, values or data: one line naming what is wrong.
    std::fprintf(stderr, "lanerun: %s\n", eng::oneLine(e.what()).c_str());
    return 2;
  }
}
