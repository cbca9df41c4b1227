#pragma once
// The one entry point a backend calls each frame. The game's run implements it over the
// engine's frame (scripted input, the autoplayer, the trace); the headless loop, the desktop
// window and the browser's main loop only call it.

namespace eng {

class Engine;

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual Engine& engine() = 0;
  // Runs one frame, with this much real time since the previous one.
  virtual void frame(float realDelta) = 0;
  // The run is over: its frames are spent, it has nowhere to go, or it failed.
  virtual bool finished() const { return false; }
};

}  // namespace eng
