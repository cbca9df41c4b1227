#include "art/icon.hpp"

#include <algorithm>
#include <cmath>

#include "art/canvas.hpp"

namespace art {

eng::PictureImage appIcon(int side) {
  Canvas cv(side, side);
  const float S = static_cast<float>(side), k = S / 512;  // drawn on a 512 grid, scaled
  const vec2 c(S / 2, S / 2);
  // The page's night: a glow high in the middle, fading to the edges.
  const vec4 glow(0.36f, 0.17f, 0.48f, 1), night(0.07f, 0.03f, 0.10f, 1);
  cv.paint(
      [&](vec2) { return kInside; },
      [&](vec2 p) { return mixc(glow, night, std::min(glm::length(p - vec2(S / 2, S * 0.38f)) / (S * 0.72f), 1.0f)); });
  // The street, from the bottom edge to the horizon, with its lane marks.
  const float horizon = 250 * k, bottom = S;
  const std::vector<vec2> road = {
      {S / 2 - 22 * k, horizon}, {S / 2 + 22 * k, horizon}, {S + 60 * k, bottom}, {-60 * k, bottom}};
  cv.paint([&](vec2 p) { return polygon(p, road); },
           vgrad({0.30f, 0.27f, 0.34f, 1}, {0.16f, 0.14f, 0.19f, 1}, horizon, bottom), boundsOf(road, 2));
  for (float lane : {-1.0f / 3, 1.0f / 3}) {
    // Dashes that grow as they come nearer.
    for (int i = 0; i < 6; ++i) {
      float t0 = std::pow(static_cast<float>(i) / 6, 1.6f), t1 = std::pow((i + 0.55f) / 6, 1.6f);
      auto at = [&](float t) {
        float y = horizon + (bottom - horizon) * t;
        float half = 22 * k + (S / 2 + 60 * k - 22 * k) * t;
        return vec2(S / 2 + lane * half * 2, y);
      };
      vec2 a = at(t0), b = at(t1);
      float w = (1.5f + 7 * t1) * k;
      cv.paint([&](vec2 p) { return segment(p, a, b, w); }, vec4(1.0f, 0.82f, 0.23f, 1),
               {std::min(a.x, b.x) - w - 2, a.y - w - 2, std::max(a.x, b.x) + w + 2, b.y + w + 2});
    }
  }
  // The title's mark, "C!", in its yellow with the ink outline and a shadow.
  const eng::Font* bold = &eng::systemFont(true);
  const vec2 mark = c + vec2(0, -30 * k);
  const float px = 250 * k;
  caption(cv, bold, "C!", mark + vec2(8, 12) * k, px, vec4(0, 0, 0, 0), vec4(0, 0, 0, 0.45f), 22 * k);
  caption(cv, bold, "C!", mark, px, vec4(0, 0, 0, 0), kInk, 22 * k);
  caption(cv, bold, "C!", mark, px,
          vgrad({1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.60f, 0.05f, 1}, mark.y - px * 0.4f, mark.y + px * 0.4f),
          vec4(0, 0, 0, 0), 0);
  return cv.finish();
}

eng::PictureImage desktopIcon(int side) {
  eng::PictureImage img = appIcon(side);
  const float S = static_cast<float>(side), margin = std::max(0.5f, 0.03f * S);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float d = roundRect(vec2(x + 0.5f, y + 0.5f), vec2(S / 2), vec2(S / 2 - margin), 0.2f * S);
      uint8_t& a = img.rgba[(static_cast<size_t>(y) * side + x) * 4 + 3];
      a = static_cast<uint8_t>(a * std::clamp(0.5f - d, 0.0f, 1.0f) + 0.5f);
    }
  return img;
}

}  // namespace art
