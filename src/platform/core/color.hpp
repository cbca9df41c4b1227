#pragma once

namespace eng {

// A colour whose alpha is stored unclamped: fades run on without bounds and only drawing
// clamps, so a fade that overshoots recovers at the same rate it went. It starts at zero
// (transparent black) like every other field a behaviour leaves to the scene data, so a
// fade-in the data forgot starts hidden; the engine's components give their own defaults.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
};

}  // namespace eng
