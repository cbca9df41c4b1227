#pragma once
// What a backend is, written once, and the one turn of a frame that every backend runs.
//
// A backend is the machine the game runs on: its own folder under src/platform/ (headless,
// sdl, web), picked by main and by nothing else, knowing no content. It provides:
//   - a surface to draw on: a window or a page of frameSize() pixels, with its GL context, on
//     which draw() paints the game and present() shows it (the headless backend has neither
//     and draws nothing);
//   - events, as they come: keys by the names of eng::kGameKeys, the mouse as pointer 0 and
//     fingers from 1, queued into Engine::input(); and whether the player is away (the window
//     hidden or out of focus, the page hidden or without its GL context);
//   - a clock: the seconds of a steady clock at each turn, or a fixed step;
//   - a speaker the mixer plays through, held while the player is away (holdSound) and fed
//     after each frame (frameRan);
//   - a way to feel a hit (feelHit): a controller's rumble, a phone's vibration;
//   - once, before the first frame: the settings store (given to game::Session; the SQLite
//     file when none is), the link opener (Engine::setLinkOpener), whether the game is played
//     by touch (Engine::setTouchScreen) and the drag threshold for its screen's density
//     (Engine::setDragThreshold).
// Each turn of its loop a backend calls FrameLoop::turn, which runs the frame the same way on
// every backend: held while the player is away (the settings' delayed writes still tried),
// otherwise the frame with its real time, its sound, its hit and its picture. A new backend is one more file that
// implements Backend.

#include <cstdint>
#include <glm/glm.hpp>

#include "driver.hpp"

namespace eng {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // The frame's size in pixels, read at every turn: the engine's screen for the frame to come.
  virtual glm::ivec2 frameSize() = 0;
  // The real time the clock measured for the frame about to run (never called for the first
  // frame, the first after a hold, or with a fixed step).
  virtual void frameTimed(float /*seconds*/) {}
  // A frame of the game has run (or stood still under an advert): its sound is mixed, and
  // whatever else follows the game's state (the button under the mouse) is brought up to it.
  virtual void frameRan(Engine& /*e*/) {}
  // The runner was hit since the last frame (strength 0..1).
  virtual void feelHit(float /*strength*/) {}
  // Paints the game as it stands; dt is how far the picture's own motion (particles, a hit's
  // shake) moves on: the frame's delta, or 0 for the last frame held still.
  virtual void draw(Engine& /*e*/, float /*dt*/) {}
  // Shows what draw painted (swaps the window's buffers).
  virtual void present() {}
  // The sound stops while the player is away, and goes on when the player is back.
  virtual void holdSound(bool /*held*/) {}
};

class FrameLoop {
 public:
  // The delta of a frame whose clock starts afresh: the first, and the first after a hold.
  static constexpr float kFreshDelta = 1.0f / 60.0f;

  // fixedDelta > 0: every frame steps by it whatever the clock says, and the player's being
  // away holds nothing (headless, measured and scripted runs: their frames are counted, not
  // timed).
  FrameLoop(Backend& backend, FrameDriver& driver, float fixedDelta = 0);

  enum class Turn {
    Ran,   // a frame ran, was drawn and shown
    Held,  // the player is away: no frame ran; the last picture is shown
    Over,  // the run was over already: nothing ran
  };
  // One turn of the backend's loop, at now (seconds of a steady clock; unused with a fixed
  // delta). away: the player cannot see the game. After a turn that ran the run's last frame
  // (the driver is finished), the settings are written.
  Turn turn(double now, bool away);
  // The held picture is spoiled (the window was uncovered, the GL context restored, the view
  // rescaled): the next held turn draws it again.
  void redrawHeld() { heldDrawn_ = false; }
  // Time passed that no turn saw (a page the browser stopped calling while it was hidden):
  // the next frame starts its clock afresh.
  void restartClock() { last_ = -1; }
  bool held() const { return held_; }

 private:
  Backend& backend_;
  FrameDriver& driver_;
  float fixed_;
  bool away_ = false, held_ = false, heldDrawn_ = false;
  glm::ivec2 heldSize_{0, 0};
  double last_ = -1;      // the clock at the last frame; negative: starts afresh
  double heldSince_ = 0;  // the clock at the last held turn
  uint64_t hitsFelt_ = 0;
};

}  // namespace eng
