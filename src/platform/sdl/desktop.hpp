#pragma once
// The desktop backend: the game in an SDL2 window drawn with OpenGL, with keyboard, mouse,
// touch and sound. main is the only caller.

#include <functional>
#include <string>

#include "platform/core/driver.hpp"

namespace desktop {

struct Settings {
  int width = 1280, height = 720;  // window size in points
  bool fullscreen = false;
  std::string screenshot;  // write a PNG of frame atFrame, then end the run
  long long atFrame = -1;
  long long benchFrames = 0;  // run this many frames and print frame-time figures
  // Step the game by dt every frame instead of by real time, so that frame N shows the same
  // moment as in a headless run.
  bool fixedStep = false;
  float dt = 1.0f / 60.0f;
};

// Builds the game (its data, its first scene) and returns it; the window calls it on a thread
// of its own while it opens, and it lives as long as the caller keeps it.
using DriverBuilder = std::function<eng::FrameDriver&()>;

// Connects to the display the environment names (DISPLAY, then WAYLAND_DISPLAY), with a video
// driver that shows a window on it; true when one is reached. Otherwise why says, in a few
// words, what was tried. SDL's own fallbacks (the offscreen and dummy drivers) are never taken
// unless SDL_VIDEODRIVER asks for them: they would run the game where nobody sees it.
bool openDisplay(std::string& why);

// Opens the window, builds the game meanwhile and drives frames until the window closes, the
// driver is finished or a screenshot or bench ends the run. Returns the process exit code;
// rethrows what the builder throws.
int run(const DriverBuilder& build, const Settings& s);

}  // namespace desktop
