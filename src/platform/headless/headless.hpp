#pragma once
// The headless backend: no window, a fixed real delta per frame. It is what the tests, the
// replays and the benchmarks run on, and the smallest backend there is (see backend.hpp): a
// screen of a fixed size, no events but the scripted ones, nothing drawn or heard.

#include "platform/core/driver.hpp"
#include "platform/core/engine.hpp"

namespace headless {

// The headless screen, in pixels.
inline constexpr float kScreenWidth = 1280.0f;
inline constexpr float kScreenHeight = 720.0f;

// Runs frames of dt each until the driver is finished, or for at most maxFrames (-1: no
// limit); returns the number run.
long long run(eng::FrameDriver& d, float dt, long long maxFrames = -1);

}  // namespace headless
