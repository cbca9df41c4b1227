#pragma once
// The browser's input as the engine reads it, without the browser: DOM key codes to the
// game's key names, touch identifiers to pointer ids, and the drag threshold
// in drawable pixels. Plain C++, so the desktop build tests it too.

#include <string_view>
#include <vector>

namespace web {

// The game's name of a key from a KeyboardEvent's code ("KeyA" -> "a", "Space" -> "space"),
// by the engine's table of the keys the game reads; null for every other key. The code names
// the key where it is on the keyboard, so a layout or Caps Lock changes nothing.
const char* gameKeyForCode(std::string_view code);

// Each finger is a pointer of its own from its touch's start to its end: ids from 1 (the mouse
// is 0), the lowest free one taken again, as the desktop numbers fingers.
class Fingers {
 public:
  // The pointer id of a touch that starts.
  int down(long touch);
  // The pointer id of a touch under way; 0 when the touch is not known (it began elsewhere).
  int find(long touch) const;
  // The touch ends or is cancelled: its id is free again. Returns it (0 when unknown).
  int up(long touch);

 private:
  static constexpr long kFree = -1;
  std::vector<long> slots_;  // slot i holds the touch of pointer i + 1
};

// A press turns into a drag past this many CSS pixels, as the desktop's 10 density-independent
// pixels; the engine measures in the canvas's drawable pixels.
inline constexpr float kDragThresholdCss = 10.0f;
inline float dragThresholdPixels(double devicePixelRatio) {
  return kDragThresholdCss * static_cast<float>(devicePixelRatio > 0 ? devicePixelRatio : 1.0);
}

}  // namespace web
