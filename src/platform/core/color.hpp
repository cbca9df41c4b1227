#pragma once

namespace eng {

// A colour whose alpha is stored unclamped: fades run on without bounds and only drawing
// clamps, so a fade that overshoots recovers at the same rate it went.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace eng
