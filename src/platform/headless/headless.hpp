#pragma once
// The headless backend: no window, a fixed real delta per frame, inputs from a script or a
// bot. It is what the tests, the replays and the benchmarks run on.

#include <functional>

#include "platform/core/engine.hpp"
#include "platform/headless/replay.hpp"

namespace headless {

// The headless screen, in pixels.
inline constexpr float kScreenWidth = 1280.0f;
inline constexpr float kScreenHeight = 720.0f;

struct RunOptions {
  long long frames = -1;  // -1: until stop() returns true
  float dt = 1.0f / 60.0f;
  const ReplayScript* script = nullptr;
  std::function<void(eng::Engine&)> beforeFrame;  // after the script's inputs are queued
  std::function<void(eng::Engine&)> afterFrame;
  std::function<bool(eng::Engine&)> stop;
};

// Runs frames; returns the number run.
long long run(eng::Engine& e, const RunOptions& o);

}  // namespace headless
