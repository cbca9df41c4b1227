// The four runners' faces for the character select: a round portrait each, in the colours of
// their bodies (tools/content/characters.py), on a badge of a colour of its own.

#include <algorithm>
#include <cmath>

#include "art/menu_pictures.hpp"

namespace art::menu {

namespace {

using Dist = std::function<float(vec2)>;

const vec4 kSkinDark(0.36f, 0.22f, 0.13f, 1), kSkinBrown(0.62f, 0.42f, 0.28f, 1), kSkinTan(0.80f, 0.60f, 0.45f, 1);

// Scales the colour's channels and leaves its alpha alone. A k above 1 brightens and may pass 1:
// the blond's red at k 1.1 is 0.98 x 1.1 = 1.078, which Canvas::blend clamps back to 1.
vec4 shade(vec4 c, float k) { return vec4(glm::vec3(c) * k, c.a); }

// Paints parts of a portrait clipped to its badge, each with an ink outline.
struct Portrait {
  Canvas& cv;
  vec2 c;
  float R;
  // The larger of two distances is their intersection, so a point counts as inside when it is in
  // both the shape and the badge. A point 10 inside a shoulder but 3 outside the badge gives
  // max(-10, 3) = 3 and stays unpainted.
  float clip(float d, vec2 p) const { return std::max(d, circle(p, c, R)); }
  // Lays the ink first, as the same shape grown by outline, then the fill over it, which leaves a
  // ring of ink showing. The clip comes after the growth, so the ink stops at the badge too. The
  // ink lies under the whole fill and would darken a translucent one, which is why such parts pass
  // an outline of 0.
  void part(const Dist& d, const std::function<vec4(vec2)>& fill, float outline = 4) {
    vec4 box = boxAround(c, vec2(R));
    if (outline > 0) cv.paint([&](vec2 p) { return clip(d(p) - outline, p); }, kInk, box);
    cv.paint([&](vec2 p) { return clip(d(p), p); }, fill, box);
  }
  void part(const Dist& d, vec4 fill, float outline = 4) {
    part(
        d, [fill](vec2) { return fill; }, outline);
  }
};

struct Look {
  vec4 skin, shirt, bgTop, bgBottom;
};

Look lookOf(Runner who) {
  switch (who) {
    case Runner::Negao:
      return {kSkinDark, {0.98f, 0.82f, 0.10f, 1}, {0.40f, 0.90f, 0.85f, 1}, {0.08f, 0.50f, 0.58f, 1}};
    case Runner::Doida:
      return {kSkinTan, {0.85f, 0.10f, 0.15f, 1}, {1.0f, 0.92f, 0.45f, 1}, {0.98f, 0.58f, 0.18f, 1}};
    case Runner::Biba:
      return {kSkinBrown, {1.0f, 0.45f, 0.75f, 1}, {0.70f, 0.96f, 0.80f, 1}, {0.25f, 0.70f, 0.55f, 1}};
    case Runner::Malaco:
      return {kSkinBrown, {0.10f, 0.60f, 0.25f, 1}, {0.60f, 0.78f, 1.0f, 1}, {0.28f, 0.36f, 0.85f, 1}};
  }
  return {};
}

// Each eye's pupil looks its own way (left eye, right eye as the viewer sees them).
void eyes(Portrait& f, vec2 hc, vec2 lookL, vec2 lookR, bool lashes) {
  for (float s : {-1.0f, 1.0f}) {
    vec2 e = hc + vec2(22 * s, -4);
    f.part([&](vec2 p) { return ellipse(p, e, {12, 15}); }, vec4(1, 1, 1, 1), 3);
    // The look is an offset in units from the eye's centre. Nothing clips the pupil to the white,
    // so with a radius of 7 in an eye of 12 x 15 the offset has to stay small: about 5 sideways.
    vec2 pupil = e + (s < 0 ? lookL : lookR);
    f.part([&](vec2 p) { return circle(p, pupil, 7); }, vec4(0.10f, 0.06f, 0.08f, 1), 0);
    f.part([&](vec2 p) { return circle(p, pupil + vec2(-2.5f, -3), 2.5f); }, vec4(1, 1, 1, 1), 0);
    if (lashes)
      for (int k = 0; k < 3; ++k) {
        // Angles below zero point up, as y grows downwards. The left eye's lashes stand at -2.0,
        // -1.5 and -1.0; taking -pi - a for the right eye flips the cosine and keeps the sine, so
        // they mirror.
        float a = -2.0f + 0.5f * k;
        if (s > 0) a = -kPi - a;
        vec2 from = e + vec2(std::cos(a) * 12, std::sin(a) * 15), to = from + vec2(std::cos(a), std::sin(a)) * 8.0f;
        f.part([&](vec2 p) { return segment(p, from, to, 2); }, kInk, 0);
      }
  }
}

// Lift raises the inner end in full and the outer end by 0.3 of it, so a larger lift tilts the
// brow as well as raising it: with 8 the ends stand 35 and 27.4 above the head's centre.
void brows(Portrait& f, vec2 hc, vec4 colour, float lift) {
  for (float s : {-1.0f, 1.0f}) {
    vec2 a = hc + vec2(12 * s, -27 - lift), b = hc + vec2(33 * s, -25 - lift * 0.3f);
    f.part([&](vec2 p) { return segment(p, a, b, 3.5f); }, colour, 0);
  }
}

// An open smile: the mouth dark, its top row of teeth white, a tongue if wide.
void grin(Portrait& f, vec2 mc, float w, float h, bool tongue) {
  // The second term drops what lies above mc.y, leaving the lower half of the ellipse with a flat
  // upper lip. Teeth and tongue are cut with this same distance, so neither leaves the mouth.
  auto mouth = [&](vec2 p) { return std::max(ellipse(p, mc, {w, h}), mc.y - p.y); };
  f.part(mouth, vec4(0.45f, 0.06f, 0.10f, 1), 3);
  f.part([&](vec2 p) { return std::max(mouth(p), p.y - (mc.y + h * 0.32f)); }, vec4(1, 1, 1, 1), 0);
  if (tongue)
    f.part(
        [&](vec2 p) {
          return std::max(ellipse(p, mc + vec2(w * 0.2f, h), {w * 0.45f, h * 0.45f}), mouth(p));
        },
        vec4(0.95f, 0.40f, 0.45f, 1), 0);
}

// Draws part of a circle of radius r whose lowest point is mc. The angles are atan2's on a y-down
// canvas, 0 to the right and pi/2 straight down, with from below to; width is half the line's
// thickness. Outside that span the distance is to a disc at either end, which rounds the line off.
// From 0.35 to pi - 0.35 at r 20, the corners stand about 13 above mc.
void smile(Portrait& f, vec2 mc, float r, float from, float to, float width = 3) {
  f.part(
      [&](vec2 p) {
        vec2 q = p - (mc - vec2(0, r));
        float a = std::atan2(q.y, q.x);
        float arc = std::abs(glm::length(q) - r) - width;
        return a > from && a < to
                   ? arc
                   : std::min(circle(p, mc - vec2(0, r) + vec2(std::cos(from), std::sin(from)) * r, width),
                              circle(p, mc - vec2(0, r) + vec2(std::cos(to), std::sin(to)) * r, width));
      },
      kInk, 0);
}

}  // namespace

// Paints from back to front, since later layers cover earlier ones: badge, back hair, clothes,
// neck, ears, head, features, rim. Centre and radius come from the width alone, so the canvas is
// taken as square: 256 gives a centre of (128, 128) and a radius of 114.
void face(Canvas& cv, Runner who) {
  float W = static_cast<float>(cv.w());
  Portrait f{cv, {W / 2, W / 2}, W / 2 - 14};
  Look look = lookOf(who);
  vec2 c = f.c;
  vec4 all = boxAround(c, vec2(f.R));
  cv.paint([&](vec2 p) { return circle(p, c + vec2(0, 5), f.R + 4); }, vec4(0, 0, 0, 0.3f),
           boxAround(c, vec2(f.R + 10)));
  cv.paint([&](vec2 p) { return circle(p, c, f.R); }, vgrad(look.bgTop, look.bgBottom, c.y - f.R, c.y + f.R), all);
  // Rays behind the head, a little fanfare.
  cv.paint(
      [&](vec2 p) {
        vec2 q = p - c;
        float a = std::atan2(q.y, q.x);
        // Repeats every pi/6, which makes 12 rays. Adding 10 pi keeps the angle positive, as fmod
        // would otherwise give negative remainders and break the pattern on one half. Multiplying
        // by the distance from the centre turns angle into units: a ray is 0.24 radians wide, so
        // 24 units at 100 from the centre.
        float ray = std::abs(std::fmod(a + 10 * kPi, kPi / 6) - kPi / 12) * glm::length(q) - glm::length(q) * 0.12f;
        return std::max(ray, circle(p, c, f.R));
      },
      vec4(1, 1, 1, 0.15f), all);

  vec2 hc = c + vec2(0, -18);
  vec2 headR(56, 64);
  bool broad = who == Runner::Negao;
  if (broad) headR = {60, 63};
  vec4 skin = look.skin;
  const vec4 purple(0.55f, 0.15f, 0.75f, 1), blond(0.98f, 0.88f, 0.35f, 1), red(0.85f, 0.10f, 0.10f, 1);

  // Hair behind the head.
  if (who == Runner::Doida) {
    auto mop = [&](vec2 p) {
      float d = ellipse(p, hc + vec2(0, -6), {82, 78});
      for (int i = 0; i < 11; ++i) {
        // Eleven tufts from -1.05 pi to 0.05 pi, over the top of the head and slightly below level
        // at both sides. The sine varies their radius between 20 and 32, so the edge looks uneven
        // yet comes out the same each time it is painted.
        float a = -kPi * 1.05f + i * kPi * 1.1f / 10;
        d = std::min(d, circle(p, hc + vec2(std::cos(a) * 78, std::sin(a) * 72 - 4), 26 + 6 * std::sin(i * 2.3f)));
      }
      d = std::min(d, circle(p, hc + vec2(-78, 44), 24));
      return std::min(d, circle(p, hc + vec2(80, 40), 26));
    };
    f.part(mop, vgrad(shade(purple, 1.2f), shade(purple, 0.75f), hc.y - 100, hc.y + 60));
  }
  if (who == Runner::Biba) f.part([&](vec2 p) { return ellipse(p, hc + vec2(0, -8), {60, 62}); }, shade(blond, 0.8f));

  // Shoulders and the top they wear.
  vec2 torso = c + vec2(0, 108);
  vec2 torsoR = broad ? vec2(108, 66) : vec2(94, 62);
  auto body = [&](vec2 p) { return ellipse(p, torso, torsoR); };
  vec2 neckC = hc + vec2(0, 62);
  auto neck = [&](vec2 p) { return roundRect(p, neckC, {broad ? 28.0f : 22.0f, 26}, 10); };
  switch (who) {
    case Runner::Negao: {
      // A tank top: the shoulders bare, a deep scoop at the neck.
      f.part(body, skin);
      f.part(
          [&](vec2 p) {
            // A negated circle keeps what is outside it, so this is the body, no further than 62
            // from the middle, with the scoop cut away.
            return std::max({body(p), std::abs(p.x - c.x) - 62, -circle(p, neckC + vec2(0, 22), 30)});
          },
          vgrad(look.shirt, shade(look.shirt, 0.8f), torso.y - 60, torso.y));
      break;
    }
    case Runner::Doida:
      f.part(body, vgrad(look.shirt, shade(look.shirt, 0.75f), torso.y - 60, torso.y));
      f.part([&](vec2 p) { return std::max(body(p) + 6, circle(p, neckC + vec2(0, 24), 30)); }, skin, 3);
      break;
    case Runner::Biba: {
      f.part(body, vgrad(look.shirt, shade(look.shirt, 0.8f), torso.y - 60, torso.y));
      // The strap of the shoulder bag across the chest.
      vec2 s0 = torso + vec2(-70, -50), s1 = torso + vec2(80, 20);
      f.part([&](vec2 p) { return std::max(segment(p, s0, s1, 8), body(p)); }, vec4(0.70f, 0.20f, 0.90f, 1), 3);
      break;
    }
    case Runner::Malaco: {
      f.part(body, vgrad(look.shirt, shade(look.shirt, 0.75f), torso.y - 60, torso.y));
      // A football shirt: white V collar and a stripe down from each shoulder.
      std::vector<vec2> vee = {neckC + vec2(-30, 14), neckC + vec2(30, 14), neckC + vec2(0, 58)};
      f.part([&](vec2 p) { return std::max(polygon(p, vee), body(p)); }, vec4(1, 1, 1, 1), 3);
      // Laid over the white triangle, it turns that into a collar: 10 units wide at the top on
      // either side and 14 deep under the point.
      std::vector<vec2> inner = {neckC + vec2(-20, 14), neckC + vec2(20, 14), neckC + vec2(0, 44)};
      f.part([&](vec2 p) { return polygon(p, inner); }, skin, 0);
      for (float s : {-1.0f, 1.0f}) {
        vec2 a = torso + vec2(64 * s, -52), b = torso + vec2(84 * s, -20);
        f.part([&](vec2 p) { return std::max(segment(p, a, b, 5), body(p)); }, vec4(1, 1, 1, 1), 0);
      }
      break;
    }
  }
  // Goes after the clothes and before the head: its foot covers the middle of the collar, and the
  // head then hides its top.
  f.part(neck, shade(skin, 0.85f));

  // Ears, then the head.
  for (float s : {-1.0f, 1.0f}) {
    vec2 ear = hc + vec2((headR.x - 2) * s, 6);
    f.part([&](vec2 p) { return circle(p, ear, 13); }, skin);
    f.part([&](vec2 p) { return std::abs(circle(p, ear + vec2(2 * s, 0), 6)) - 2; }, shade(skin, 0.75f), 0);
  }
  f.part([&](vec2 p) { return ellipse(p, hc, headR); },
         vgrad(shade(skin, 1.1f), shade(skin, 0.92f), hc.y - 60, hc.y + 60));
  if (who != Runner::Negao)
    for (float s : {-1.0f, 1.0f})
      f.part([&](vec2 p) { return circle(p, hc + vec2(34 * s, 22), 10); }, vec4(1.0f, 0.40f, 0.45f, 0.35f), 0);
  f.part([&](vec2 p) { return ellipse(p, hc + vec2(0, 16), {9, 7}); }, shade(skin, 0.78f), 0);

  switch (who) {
    case Runner::Negao: {
      // Bald and shining, a gold ring in one ear, a wide grin.
      f.part([&](vec2 p) { return ellipse(p, hc + vec2(-20, -42), {16, 8}); }, vec4(1, 1, 1, 0.35f), 0);
      eyes(f, hc, {1, 3}, {1, 3}, false);
      brows(f, hc, kInk, 2);
      grin(f, hc + vec2(0, 30), 28, 18, false);
      vec2 ring = hc + vec2(headR.x + 2, 22);
      f.part([&](vec2 p) { return std::abs(circle(p, ring, 8)) - 2.5f; }, vec4(1.0f, 0.85f, 0.20f, 1), 2);
      break;
    }
    case Runner::Doida: {
      // Eyes wide, each its own way, laughing; the mop's fringe over the forehead.
      eyes(f, hc, {-3, -4}, {3, 4}, true);
      brows(f, hc, shade(purple, 0.6f), 8);
      grin(f, hc + vec2(0, 30), 26, 22, true);
      auto fringe = [&](vec2 p) {
        float d = 1e9f;
        // Centres run from -44 to 44 in steps of 22, less than the 36 of a tuft's width, so the
        // five join; the middle one is 12 higher than the outer two.
        for (int i = 0; i < 5; ++i) d = std::min(d, circle(p, hc + vec2(-44 + 22 * i, -54 + 6 * std::abs(i - 2)), 18));
        return d;
      };
      f.part(fringe, vgrad(shade(purple, 1.25f), purple, hc.y - 75, hc.y - 35));
      // Curls drawn into the mop.
      const vec2 curls[] = {{-70, -40}, {68, -46}, {-30, -84}, {30, -86}, {-82, 30}, {84, 24}};
      for (vec2 k : curls) {
        vec2 cc = hc + k;
        f.part(
            [&](vec2 p) {
              vec2 q = p - cc;
              float a = std::atan2(q.y, q.x);
              // The huge positive step removes the ring where the angle is above 2.0, leaving a
              // curl open at its lower left; elsewhere the huge negative one lets the ring's own
              // distance win.
              return std::max(std::abs(glm::length(q) - 8) - 2.2f, a > 2.0f ? kOutside : kInside);
            },
            shade(purple, 0.55f), 0);
      }
      break;
    }
    case Runner::Biba: {
      // Lashes, a pleased smile and a blond quiff standing up and forward.
      eyes(f, hc, {1, 1}, {1, 1}, true);
      brows(f, hc, shade(blond, 0.6f), 4);
      smile(f, hc + vec2(0, 36), 20, 0.35f, kPi - 0.35f, 3.5f);
      // The quiff sweeps up from the forehead and curls over to one side.
      vec2 q0 = hc + vec2(8, -64), tip = hc + vec2(48, -78);
      auto quiff = [&](vec2 p) {
        // Turning the sample point one way shows the ellipse turned the other, so its right end
        // rises towards tip.
        float d = ellipse(turn(p, q0, 0.3f), q0, {52, 26});
        d = std::min(d, circle(p, tip, 16));
        return std::min(d, ellipse(p, hc + vec2(0, -50), {55, 20}));
      };
      f.part(quiff, vgrad(shade(blond, 1.1f), shade(blond, 0.85f), hc.y - 115, hc.y - 30));
      for (int i = 0; i < 3; ++i) {
        // Strands combed along the sweep.
        vec2 sc = hc + vec2(34 - 12 * i, -32 + 2 * i);
        float sr = 34 + 10 * i;
        f.part(
            [&](vec2 p) {
              vec2 q = p - sc;
              float a = std::atan2(q.y, q.x);
              float arc = std::abs(glm::length(q) - sr) - 2;
              // Keeps the stretch of the ring within 0.55 radians of -2.0, up and to the left of
              // its centre, and at least 5 units inside the quiff.
              return std::max({arc, std::abs(a + 2.0f) - 0.55f, quiff(p) + 5});
            },
            shade(blond, 0.7f), 0);
      }
      auto sparkle = starShape(hc + vec2(-62, -56), 13, 4);
      f.part([&](vec2 p) { return polygon(p, sparkle); }, vec4(1, 1, 1, 1), 2);
      break;
    }
    case Runner::Malaco: {
      // Cap turned backwards (its brim sticking out behind), dark glasses, a smirk, a toothpick.
      vec2 capC = hc + vec2(0, -34);
      auto brim = [&](vec2 p) { return ellipse(turn(p, capC + vec2(60, -14), 0.3f), capC + vec2(60, -14), {34, 10}); };
      auto dome = [&](vec2 p) { return std::max(ellipse(p, capC, {60, 46}), p.y - (capC.y + 8)); };
      f.part(brim, shade(red, 0.7f));
      f.part(dome, vgrad(shade(red, 1.2f), shade(red, 0.85f), capC.y - 46, capC.y + 8));
      // The strap's opening at the back, now at the front.
      f.part(
          [&](vec2 p) {
            return std::max(ellipse(p, capC + vec2(0, 8), {14, 12}), p.y - (capC.y + 8));
          },
          vec4(0.10f, 0.06f, 0.06f, 1), 0);
      f.part([&](vec2 p) { return roundRect(p, capC + vec2(0, 6), {60, 4}, 3); }, shade(red, 0.6f), 0);
      vec2 glasses = hc + vec2(0, -4);
      auto lens = [&](vec2 p, float s) { return roundRect(p, glasses + vec2(22 * s, 0), {18, 12}, 7); };
      f.part(
          [&](vec2 p) {
            // One distance for both lenses and the bridge, so the outline goes round the whole and
            // draws no line where they meet.
            return std::min({lens(p, -1), lens(p, 1), segment(p, glasses + vec2(-6, -4), glasses + vec2(6, -4), 3)});
          },
          vec4(0.04f, 0.04f, 0.06f, 1), 3);
      for (float s : {-1.0f, 1.0f})
        f.part([&](vec2 p) { return segment(p, glasses + vec2(22 * s - 10, 4), glasses + vec2(22 * s + 2, -8), 2.5f); },
               vec4(1, 1, 1, 0.6f), 0);
      f.part([&](vec2 p) { return segment(p, hc + vec2(-18, 34), hc + vec2(16, 30), 3.2f); }, kInk, 0);
      f.part([&](vec2 p) { return segment(p, hc + vec2(16, 30), hc + vec2(24, 24), 3.2f); }, kInk, 0);
      f.part([&](vec2 p) { return segment(p, hc + vec2(14, 32), hc + vec2(44, 40), 2.2f); },
             vec4(0.95f, 0.85f, 0.55f, 1), 1.5f);
      break;
    }
  }
  // The badge's rim over everything.
  cv.paint([&](vec2 p) { return std::abs(circle(p, c, f.R)) - 4; }, kInk, boxAround(c, vec2(f.R + 6)));
}

}  // namespace art::menu
