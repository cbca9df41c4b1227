// lanerun: picks the backend and runs the game.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/options.hpp"
#include "game/rules_document.hpp"
#include "game/run.hpp"
#include "platform/core/datafile.hpp"
#include "platform/headless/headless.hpp"
#ifdef LANERUN_HAS_DESKTOP
#include "app/window.hpp"
#endif
#ifdef LANERUN_HAS_WEB
#include "game/trace.hpp"
#include "platform/web/web.hpp"
#endif

namespace {

// The option asking for something only a window makes, if any.
const char* windowOnlyOption(const game::Options& o) {
  if (!o.screenshot.empty()) return "--screenshot";
  if (o.benchFrames > 0) return "--bench-frames";
  return nullptr;
}

// Whether a window can be shown; if not, why says so.
bool windowPossible(std::string& why) {
#ifdef LANERUN_HAS_DESKTOP
  return app::openDisplay(why);
#else
  why = "this build has no window backend";
  return false;
#endif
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
// lives as long as the page; the page builds it in a task of its own. The page's address
// gives the options (see index.html).
int runInPage(const game::Options& o) {
  web::start([o] {
    auto* run = new game::Run(o, false, web::browserSettings());
    web::Game game{run, {}};
    game.hooks.traceLine = [run] { return game::traceLine(run->engine()); };
    game.hooks.finished = [run] {
      run->end();
      if (!run->failure().empty()) std::fprintf(stderr, "lanerun: %s\n", run->failure().c_str());
    };
    return game;
  });
  return 0;
}
#endif

int runGame(const game::Options& o) {
#ifdef LANERUN_HAS_WEB
  return runInPage(o);
#endif
  // A picture or a frame-time figure cannot come from a run without a window: refused, rather
  // than a story played headless in its place.
  const char* windowOnly = windowOnlyOption(o);
  if (o.headless && windowOnly)
    throw std::invalid_argument(std::string(windowOnly) + " needs a window, and --headless has none");
  bool window = !o.headless;
  if (std::string why; window && !windowPossible(why)) {
    if (windowOnly) throw std::invalid_argument(std::string(windowOnly) + " needs a window: " + why);
    std::printf("lanerun: %s; playing the story headless with the autoplayer instead\n", why.c_str());
    window = false;
  }
  // Started without --headless and fell back here: the story plays itself.
  bool story = !o.headless && !window;
  std::optional<game::Run> run;
  int rc = 0;
#ifdef LANERUN_HAS_DESKTOP
  // The window builds the game while it opens.
  if (window) {
    std::string error;
    if (!app::runWindow([&]() -> eng::FrameDriver& { return run.emplace(o, story); }, windowSettings(o), rc, error)) {
      // A screenshot or a bench needs the window; plain play goes on as without a display.
      if (!o.screenshot.empty() || o.benchFrames > 0) throw std::runtime_error(error);
      std::printf("lanerun: %s; playing the story headless with the autoplayer instead\n", error.c_str());
      window = false;
      story = !o.headless;
    }
  }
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
    if (o.printRules) {
      std::fputs(game::rulesDocument().c_str(), stdout);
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
