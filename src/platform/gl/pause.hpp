#pragma once
// The window's pause, over the engine's frame: P, or Escape while no advert shows, or the
// level's pause button (a PauseButton) stops the game; no frame runs, sound waits and the
// settings are written, as when the window loses focus or the page is hidden. "PAUSADO"
// shows with a button to go on; that button, P or Escape go on.

#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/ui.hpp"

namespace gfx {

class Pause {
 public:
  bool paused() const { return paused_; }
  // A key went down, by its lower-case name ("p", "escape", ...); true when the pause took it.
  bool key(std::string_view name, bool advertOpen);
  // The level's pause button was clicked.
  void request() { paused_ = true; }
  // A press at p while paused: on the button, the game goes on. Other presses are lost.
  void press(glm::vec2 p, glm::vec2 screen, float uiScale);

  // Where the overlay's pieces stand, in screen pixels (origin bottom left).
  static eng::ScreenRect bannerRect(glm::vec2 screen, float uiScale);
  static eng::ScreenRect buttonRect(glm::vec2 screen, float uiScale);

 private:
  bool paused_ = false;
};

}  // namespace gfx
