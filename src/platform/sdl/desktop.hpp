#pragma once
// The desktop backend: the game in an SDL2 window drawn with OpenGL, with keyboard, mouse,
// touch and sound. main is the only caller.

#include <functional>

#include "game/options.hpp"
#include "platform/core/engine.hpp"
#include "platform/headless/replay.hpp"

namespace desktop {

struct Run {
  const headless::ReplayScript* script = nullptr;  // inputs replayed by frame number
  std::function<void(eng::Engine&)> beforeFrame;   // the autoplayer, after the script
};

// Opens the window and runs frames until the window closes (or --frames, --screenshot,
// --bench-frames end the run). Returns the process exit code.
int run(eng::Engine& e, const game::Options& o, const Run& r);

}  // namespace desktop
