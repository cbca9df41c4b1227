#include "art/icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/canvas.hpp"

namespace art {

namespace {

// Where the street meets the sky, as a share of the icon's height.
constexpr float kHorizon = 0.56f;

}  // namespace

eng::PictureImage paintIcon(int size) {
  Canvas cv(size, size);
  const float s = static_cast<float>(size);
  auto at = [s](float x, float y) { return vec2(x * s, y * s); };
  const vec4 all(0, 0, s, s);
  // The rounded tile everything is clipped to, with a margin of a pixel or so at every size.
  const float margin = std::max(0.5f, 0.03f * s);
  auto tile = [&](vec2 p) { return roundRect(p, at(0.5f, 0.5f), vec2(s / 2 - margin), 0.2f * s); };
  auto sky = [&](vec2 p) { return std::max(tile(p), p.y - kHorizon * s); };
  auto ground = [&](vec2 p) { return std::max(tile(p), kHorizon * s - p.y); };

  // Dusk over the city.
  cv.paint(sky, vgrad({0.99f, 0.62f, 0.22f, 1}, {0.80f, 0.22f, 0.45f, 1}, margin, kHorizon * s), all);
  cv.paint([&](vec2 p) { return std::max(circle(p, at(0.5f, kHorizon), 0.2f * s), p.y - kHorizon * s); },
           vgrad({1.0f, 0.95f, 0.55f, 1}, {1.0f, 0.68f, 0.25f, 1}, (kHorizon - 0.2f) * s, kHorizon * s), all);
  // The skyline against the sun: a few blocks of flats, darker than the sky.
  struct Block {
    float x, w, h;
  };
  const std::array<Block, 7> blocks{{{0.10f, 0.07f, 0.07f},
                                     {0.19f, 0.06f, 0.12f},
                                     {0.27f, 0.08f, 0.05f},
                                     {0.70f, 0.07f, 0.09f},
                                     {0.78f, 0.05f, 0.15f},
                                     {0.86f, 0.07f, 0.06f},
                                     {0.36f, 0.05f, 0.03f}}};
  for (const Block& b : blocks)
    cv.paint(
        [&](vec2 p) {
          return std::max(sky(p), roundRect(p, at(b.x, kHorizon - b.h / 2), vec2(b.w / 2, b.h / 2) * s, 0));
        },
        vec4(0.42f, 0.12f, 0.32f, 1), all);
  cv.paint(ground, vgrad({0.20f, 0.48f, 0.26f, 1}, {0.10f, 0.30f, 0.17f, 1}, kHorizon * s, s), all);

  // The street, from the horizon to the bottom edge, with its curbs.
  auto street = [&](float grow) {
    return std::vector<vec2>{at(0.45f - grow * 0.2f, kHorizon), at(0.55f + grow * 0.2f, kHorizon),
                             at(0.98f + grow, 1.02f), at(0.02f - grow, 1.02f)};
  };
  const auto curb = street(0.05f), road = street(0);
  cv.paint([&](vec2 p) { return std::max(ground(p), polygon(p, curb)); }, vec4(0.85f, 0.82f, 0.78f, 1), all);
  cv.paint([&](vec2 p) { return std::max(ground(p), polygon(p, road)); },
           vgrad({0.30f, 0.27f, 0.33f, 1}, {0.20f, 0.18f, 0.23f, 1}, kHorizon * s, s), all);
  // The lane lines, dashed, wider as they come nearer.
  for (float side : {-1.0f, 1.0f}) {
    vec2 far = at(0.5f + side * 0.017f, kHorizon), near = at(0.5f + side * 0.16f, 1.02f);
    for (auto [t0, t1] : {std::pair{0.04f, 0.14f}, {0.26f, 0.42f}, {0.58f, 0.86f}}) {
      vec2 a = far + (near - far) * t0, b = far + (near - far) * t1;
      float w = std::max(0.35f, (0.004f + 0.014f * (t0 + t1) / 2) * s);
      cv.paint([&](vec2 p) { return std::max(ground(p), segment(p, a, b, w)); }, vec4(1, 1, 1, 0.9f), all);
    }
  }

  // The mango on the middle lane, lying tilted, ripe from green at the stem to red, outlined
  // like the game's pictures, with its leaf.
  const vec2 mc = at(0.5f, 0.8f), mr = vec2(0.155f, 0.1f) * s;
  const float tilt = -0.35f, ink = std::max(0.6f, 0.018f * s);
  // A mango is an egg: fuller at one end than at the other.
  auto mango = [&](vec2 p) {
    vec2 q = turn(p, mc, -tilt) - mc;
    float fuller = 1 + 0.18f * std::clamp(q.x / mr.x, -1.0f, 1.0f);
    return ellipse(q, vec2(0), vec2(mr.x, mr.y * fuller));
  };
  cv.paint([&](vec2 p) { return ellipse(p, mc + at(0.0f, 0.085f), vec2(mr.x * 1.05f, mr.y * 0.3f)); },
           vec4(0, 0, 0, 0.3f), all);
  cv.paint([&](vec2 p) { return mango(p) - ink; }, kInk, all);
  cv.paint(
      mango,
      [&](vec2 p) {
        vec2 q = turn(p, mc, -tilt) - mc;
        float t = std::clamp(0.5f + q.x / (2 * mr.x), 0.0f, 1.0f);
        return t < 0.5f ? mixc({0.55f, 0.75f, 0.20f, 1}, {1.0f, 0.80f, 0.18f, 1}, t * 2)
                        : mixc({1.0f, 0.80f, 0.18f, 1}, {0.90f, 0.25f, 0.15f, 1}, t * 2 - 1);
      },
      all);
  cv.paint([&](vec2 p) { return ellipse(p, mc + at(0.02f, -0.045f), vec2(mr.x * 0.35f, mr.y * 0.2f)); },
           vec4(1, 1, 0.9f, 0.5f), all);
  const vec2 stem = turn(mc + vec2(-0.8f * mr.x, -0.45f * mr.y), mc, tilt), tip = stem + at(0.07f, -0.12f);
  cv.paint([&](vec2 p) { return leaf(p, stem, tip, 0.055f * s) - ink * 0.7f; }, kInk, all);
  cv.paint([&](vec2 p) { return leaf(p, stem, tip, 0.055f * s); }, vec4(0.22f, 0.62f, 0.22f, 1), all);
  return cv.finish();
}

}  // namespace art
