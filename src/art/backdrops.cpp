// The front end's full-screen pictures: the main menu's city at dusk, the level select's map
// and the notice that the game is a satire. Each covers its whole rectangle.

#include <algorithm>
#include <cmath>

#include "art/menu_pictures.hpp"

namespace art::menu {

namespace {

const vec4 kWhite(1, 1, 1, 1);

// Repeatable noise for the placing of buildings, windows and waves, the same on every run.
struct Dice {
  uint32_t seed;
  // The unsigned multiply and add wrap at 2^32, and the division scales the new seed to 0..1. From
  // seed 11 the next seed is 3548745448, so the first draw is about 0.826. Each call moves the
  // seed on, so the number of draws made before a point decides what is drawn after it.
  float operator()() { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; }
};

// Packs two corners as left, top, right, bottom, the order in which paint takes its box.
vec4 rect(vec2 lo, vec2 hi) { return {lo.x, lo.y, hi.x, hi.y}; }

// --- the menu: Belém from the river at dusk

// A palm: a curved trunk and a tuft of drooping fronds with leaflets, all one colour.
void palm(Canvas& cv, vec2 base, float height, float lean, vec4 colour) {
  // Heights are subtracted because y grows downwards. The control point takes only a tenth of the
  // lean, so the trunk leaves the ground almost upright and does most of its bending near the top.
  vec2 top = base + vec2(lean, -height), ctrl = base + vec2(lean * 0.1f, -height * 0.55f);
  // Quadratic Bézier curve from base (t = 0) to top (t = 1), drawn below as 14 straight pieces
  // that thin from 14 at the foot to 7.5 at the last.
  auto at = [&](float t) { return (1 - t) * (1 - t) * base + 2 * (1 - t) * t * ctrl + t * t * top; };
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    vec2 a = at(float(i) / n), b = at(float(i + 1) / n);
    float w = 14 - 7 * float(i) / n;
    cv.paint([&](vec2 p) { return segment(p, a, b, w); }, colour, boundsOf({a, b}, w + 2));
  }
  // Directions in radians with y downwards: negative angles point up, from -3.0 (left) over -1.6
  // (straight up) to -0.15 (right). The last two, 2.6 and 0.5, point below the crown, and the k >=
  // 7 test makes those shorter with less droop, so the order of this list matters.
  const float angles[] = {-3.0f, -2.55f, -2.05f, -1.6f, -1.1f, -0.6f, -0.15f, 2.6f, 0.5f};
  for (int k = 0; k < 9; ++k) {
    float ang = angles[k];
    vec2 dir(std::cos(ang), std::sin(ang));
    float len = k >= 7 ? 110.0f : 170.0f, droop = k >= 7 ? 40.0f : 95.0f;
    // A straight ray plus a sag that grows with the square of t. The upright frond (k = 3) rises
    // about 170 and sags 95, so its tip ends some 75 above the crown.
    auto frond = [&](float t) { return top + dir * len * t + vec2(0, droop * t * t); };
    const int m = 10;
    for (int i = 0; i < m; ++i) {
      float t0 = float(i) / m, t1 = float(i + 1) / m;
      vec2 a = frond(t0), b = frond(t1);
      float w = 6 * (1 - t0) + 1.5f;
      vec2 along = glm::normalize(b - a), side(-along.y, along.x);
      // Turns the normal to the lower side of the frond whichever way it runs, so that l1 below is
      // the lower leaflet and l2 the upper one.
      if (side.y < 0) side = -side;
      float ll = 42 * (1 - 0.55f * t0), lw = 9 * (1 - 0.5f * t0);
      // Leaflets hang from both edges, swept towards the frond's tip.
      vec2 l1 = a + glm::normalize(side * 0.8f + along * 0.7f + vec2(0, 0.5f)) * ll;
      // The upper leaflet gets the stronger downward pull, so it hangs too: on a level frond its
      // direction is (0.8, -0.6 + 0.9) = (0.8, 0.3) before normalising, still slightly downwards.
      vec2 l2 = a + glm::normalize(-side * 0.6f + along * 0.8f + vec2(0, 0.9f)) * (ll * 0.9f);
      cv.paint(
          [&](vec2 p) {
            // Distances are negative inside a shape, so the smallest of the three is the union of
            // the stem piece and its two leaflets, painted in one pass.
            return std::min({segment(p, a, b, w), leaf(p, a, l1, lw), leaf(p, a, l2, lw)});
          },
          colour, boundsOf({a, b, l1, l2}, 8));
    }
  }
  for (vec2 o : {vec2(-10, 8), vec2(8, 10), vec2(-1, 18)})
    cv.paint([&](vec2 p) { return circle(p, top + o, 9); }, colour, boxAround(top + o, vec2(10)));
}

// Belém's iron market on the waterfront: a long hall with a small spired tower at each corner.
void market(Canvas& cv, float x0, float x1, float ground, vec4 colour, vec4 lit) {
  float hallTop = ground - 70;
  cv.paint(
      [&](vec2 p) {
        return roundRect(p, {(x0 + x1) / 2, (hallTop + ground) / 2}, {(x1 - x0) / 2, 35}, 2);
      },
      colour, rect({x0, hallTop}, {x1, ground}));
  // The roof's foot lies 1 below the hall's top so that no line of sky shows between them. The
  // slopes take 40 from each end, so the hall must be wider than 80 for the ridge to keep its
  // direction.
  std::vector<vec2> roof = {
      {x0 + 10, hallTop + 1}, {x0 + 40, hallTop - 22}, {x1 - 40, hallTop - 22}, {x1 - 10, hallTop + 1}};
  cv.paint([&](vec2 p) { return polygon(p, roof); }, colour, boundsOf(roof, 2));
  // Spaces four towers evenly with the outer ones 20 in from the ends: for x0 = 360 and x1 = 700
  // the step is 100 and they stand at 380, 480, 580 and 680.
  float step = (x1 - x0 - 40) / 3;
  for (int i = 0; i < 4; ++i) {
    float tx = x0 + 20 + step * i;
    vec2 tc(tx, hallTop - 28);
    cv.paint([&](vec2 p) { return roundRect(p, tc, {14, 30}, 1); }, colour, boxAround(tc, {15, 31}));
    // The spire starts at hallTop - 56 while the tower reaches hallTop - 58, so the two overlap by
    // 2 and leave no seam.
    std::vector<vec2> spire = {{tx - 18, hallTop - 56}, {tx, hallTop - 100}, {tx + 18, hallTop - 56}};
    cv.paint([&](vec2 p) { return polygon(p, spire); }, colour, boundsOf(spire, 2));
    cv.paint([&](vec2 p) { return roundRect(p, tc + vec2(0, -6), {4, 7}, 3); }, lit, boxAround(tc, {6, 16}));
  }
  // Arched windows along the hall, lit from inside.
  for (float wx = x0 + 45; wx < x1 - 35; wx += 34) {
    vec2 wc(wx, ground - 30);
    cv.paint([&](vec2 p) { return roundRect(p, wc, {8, 14}, 7); }, lit, boxAround(wc, {9, 15}));
  }
}

// A church with two towers, after the cathedral of the old town.
void church(Canvas& cv, float cx, float ground, vec4 colour, vec4 lit) {
  // Centres are half a height above the ground, so the body stands on it and ends at ground - 150,
  // where the pediment begins. Change one of these heights and the others must follow.
  vec2 bodyC(cx, ground - 75);
  cv.paint([&](vec2 p) { return roundRect(p, bodyC, {70, 75}, 1); }, colour, boxAround(bodyC, {71, 76}));
  std::vector<vec2> pediment = {{cx - 62, ground - 150}, {cx, ground - 195}, {cx + 62, ground - 150}};
  cv.paint([&](vec2 p) { return polygon(p, pediment); }, colour, boundsOf(pediment, 2));
  // With a half width of 26 the towers' inner edges are 62 from the middle: they overlap the body,
  // which reaches 70, and just meet the ends of the pediment.
  for (float dx : {-88.0f, 88.0f}) {
    vec2 tc(cx + dx, ground - 125);
    cv.paint([&](vec2 p) { return roundRect(p, tc, {26, 125}, 1); }, colour, boxAround(tc, {27, 126}));
    std::vector<vec2> cap = {{tc.x - 30, ground - 250}, {tc.x, ground - 300}, {tc.x + 30, ground - 250}};
    cv.paint([&](vec2 p) { return polygon(p, cap); }, colour, boundsOf(cap, 2));
    vec2 bell(tc.x, ground - 210);
    cv.paint([&](vec2 p) { return roundRect(p, bell, {9, 16}, 8); }, lit, boxAround(bell, {10, 17}));
  }
  vec2 rose(cx, ground - 118);
  cv.paint([&](vec2 p) { return circle(p, rose, 13); }, lit, boxAround(rose, {14, 14}));
  vec2 door(cx, ground - 28);
  cv.paint([&](vec2 p) { return roundRect(p, door, {18, 28}, 16); }, lit, boxAround(door, {19, 29}));
}

// A river boat of the kind that carries people up the rivers: a hull and two decks.
void riverBoat(Canvas& cv, vec2 at, float s, vec4 colour, vec4 lit, vec4 stripe) {
  // All offsets are from the point at, in units of s, so one factor scales the whole boat; y runs
  // from -30 at the bow to 14 at the keel.
  std::vector<vec2> hull = {at + vec2(-120, -18) * s, at + vec2(132, -30) * s, at + vec2(100, 14) * s,
                            at + vec2(-108, 14) * s};
  cv.paint([&](vec2 p) { return polygon(p, hull); }, colour, boundsOf(hull, 2));
  // The larger of two distances is their intersection: a level band from 9 to 3 above the point at
  // (times s), cut to the outline of the hull.
  cv.paint([&](vec2 p) { return std::max(polygon(p, hull), std::abs(p.y - (at.y - 6 * s)) - 3 * s); }, stripe,
           boundsOf(hull, 2));
  // The upper deck's lower edge (-68 + 13 = -55) falls 1 inside the lower deck's top (-40 - 16 =
  // -56), so they join. Both rows of windows and the mast are placed from these centres and move
  // with them.
  vec2 deck1 = at + vec2(-10, -40) * s, deck2 = at + vec2(-22, -68) * s;
  cv.paint([&](vec2 p) { return roundRect(p, deck1, vec2(92, 16) * s, 3 * s); }, colour,
           boxAround(deck1, vec2(93, 17) * s));
  cv.paint([&](vec2 p) { return roundRect(p, deck2, vec2(64, 13) * s, 3 * s); }, colour,
           boxAround(deck2, vec2(65, 14) * s));
  for (int i = 0; i < 8; ++i) {
    vec2 w = deck1 + vec2(-78 + 22 * i, 0) * s;
    cv.paint([&](vec2 p) { return roundRect(p, w, vec2(6, 6) * s, 2 * s); }, lit, boxAround(w, vec2(7) * s));
  }
  for (int i = 0; i < 5; ++i) {
    vec2 w = deck2 + vec2(-48 + 24 * i, 0) * s;
    cv.paint([&](vec2 p) { return roundRect(p, w, vec2(6, 5) * s, 2 * s); }, lit, boxAround(w, vec2(7) * s));
  }
  vec2 mast0 = deck2 + vec2(40, -12) * s, mast1 = mast0 + vec2(0, -34) * s;
  cv.paint([&](vec2 p) { return segment(p, mast0, mast1, 2 * s); }, colour, boundsOf({mast0, mast1}, 3 * s));
  std::vector<vec2> flag = {mast1, mast1 + vec2(22, 6) * s, mast1 + vec2(0, 12) * s};
  cv.paint([&](vec2 p) { return polygon(p, flag); }, stripe, boundsOf(flag, 2));
}

}  // namespace

// Works from back to front, each paint covering what came before: sky and river, sun, clouds and
// birds, far towers, waterfront, lights on the water, boat, then the near bank and palms.
// Buildings and reflections hang on the horizon line, but many x positions are plain numbers and
// do not scale with the canvas.
void menuBackground(Canvas& cv) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  float horizon = H * 0.66f;
  cv.paint([](vec2) { return kInside; },
           [=](vec2 p) {
             // Three blends share their end colours at 0.35 and 0.72, so the sky has no step
             // there. Halfway through the middle one, t = 0.535 gives (0.535 - 0.35) / 0.37 = 0.5,
             // an even mix of purple and orange. A moved stop must change in both the test and the
             // divisor.
             float t = p.y / horizon;
             if (t < 0.35f) return mixc({0.16f, 0.08f, 0.32f, 1}, {0.50f, 0.18f, 0.50f, 1}, t / 0.35f);
             if (t < 0.72f) return mixc({0.50f, 0.18f, 0.50f, 1}, {0.98f, 0.45f, 0.35f, 1}, (t - 0.35f) / 0.37f);
             return mixc({0.98f, 0.45f, 0.35f, 1}, {1.0f, 0.80f, 0.45f, 1}, (t - 0.72f) / 0.28f);
           },
           {0, 0, W, horizon + 1});
  cv.paint([](vec2) { return kInside; }, vgrad({0.36f, 0.18f, 0.40f, 1}, {0.07f, 0.04f, 0.14f, 1}, horizon, H),
           {0, horizon, W, H});
  // The sun sinking behind the city, with its glow.
  vec2 sun(W * 0.52f, horizon - 120);
  // The maximum with p.y - horizon cuts the circle off at the waterline, which keeps the glow out
  // of the river already painted below.
  cv.paint([&](vec2 p) { return std::max(circle(p, sun, 330), p.y - horizon); },
           [&](vec2 p) {
             // k falls from 1 at the centre to 0 at the rim, and its square fades the glow out
             // without a visible edge: the opacity is 0.45 in the middle, about 0.11 at half the
             // radius and 0 at 330.
             float k = 1 - glm::length(p - sun) / 330;
             return vec4(1.0f, 0.82f, 0.50f, 0.45f * k * k);
           },
           boxAround(sun, vec2(332)));
  // The disc ends 15 above the horizon (120 - 105), so the cut would matter only if the sun were
  // set lower. The near blocks, at least 45 high, later hide its foot.
  cv.paint([&](vec2 p) { return std::max(circle(p, sun, 105), p.y - horizon); },
           vgrad({1.0f, 0.96f, 0.70f, 1}, {1.0f, 0.62f, 0.30f, 1}, sun.y - 105, sun.y + 105),
           boxAround(sun, vec2(107)));
  // Clouds lit from below.
  struct Cloud {
    vec2 c;
    float s;
  } clouds[] = {{{210, 120}, 1.0f}, {{1060, 95}, 1.2f}, {{860, 235}, 0.8f}, {{360, 275}, 0.7f}};
  for (const Cloud& k : clouds) {
    // A pill and two puffs joined into one distance. They have to be one shape because the cloud
    // is translucent: painted apart, their overlaps would come out denser than the rest.
    auto shape = [&](vec2 p) {
      float d = roundRect(p, k.c, vec2(120, 16) * k.s, 16 * k.s);
      d = std::min(d, circle(p, k.c + vec2(-40, -14) * k.s, 34 * k.s));
      return std::min(d, circle(p, k.c + vec2(28, -22) * k.s, 44 * k.s));
    };
    // Leaves room for the taller puff, whose top is 22 + 44 = 66 above the centre before scaling.
    vec4 box = boxAround(k.c, vec2(125, 70) * k.s);
    cv.paint(shape, vgrad({1.0f, 0.72f, 0.72f, 0.55f}, {1.0f, 0.55f, 0.45f, 0.75f}, k.c.y - 60 * k.s, k.c.y + 16 * k.s),
             box);
  }
  // Vultures over the market, as ever.
  for (vec2 b : {vec2(300, 205), vec2(340, 235), vec2(262, 245), vec2(390, 198), vec2(430, 250)}) {
    // Wing tips 6 above the body, so the two strokes make a shallow V. They are painted as a
    // union, since at 0.85 opacity a second coat would show where they meet.
    vec2 l = b + vec2(-13, -6), r = b + vec2(13, -6);
    cv.paint([&](vec2 p) { return std::min(segment(p, l, b, 2.2f), segment(p, b, r, 2.2f)); },
             vec4(0.18f, 0.06f, 0.20f, 0.85f), boxAround(b, vec2(16, 10)));
  }
  // Far towers, hazy.
  Dice dice{11};
  // This one sequence of draws places the far towers, the near blocks, their windows and the
  // glints on the river. A draw added or removed here therefore rearranges everything after it.
  // Widths are at least 38, so the loop ends, and the last tower may run past the right edge.
  for (float x = -10; x < W;) {
    float bw = 38 + 44 * dice(), bh = 90 + 190 * dice();
    vec2 lo(x, horizon - bh), hi(x + bw, horizon);
    cv.paint([&](vec2 p) { return roundRect(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 1); }, vec4(0.42f, 0.20f, 0.42f, 1),
             rect(lo, hi));
    // The draw is spent whether or not the tower gets its mast, so changing the 0.3 adds or
    // removes masts without moving any building.
    if (dice() < 0.3f) {
      vec2 a(lo.x + bw / 2, lo.y), b(lo.x + bw / 2, lo.y - 24);
      cv.paint([&](vec2 p) { return segment(p, a, b, 1.5f); }, vec4(0.42f, 0.20f, 0.42f, 1), boundsOf({a, b}, 3));
    }
    x += bw + 6 + 20 * dice();
  }
  // The near waterfront: low blocks with lit windows, the market, the church.
  const vec4 dark(0.16f, 0.07f, 0.20f, 1), lit(1.0f, 0.80f, 0.42f, 0.9f);
  for (float x = 0; x < W;) {
    float bw = 50 + 60 * dice(), bh = 45 + 85 * dice();
    vec2 lo(x, horizon - bh), hi(x + bw, horizon);
    cv.paint([&](vec2 p) { return roundRect(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 1); }, dark, rect(lo, hi));
    // One draw for each place in the grid, lit or dark, so the block's size decides how many are
    // used. The margins keep windows off the walls: the smallest block, 50 by 45, has two columns
    // (9 and 25) and one row (12).
    for (float wy = lo.y + 12; wy < hi.y - 16; wy += 22)
      for (float wx = lo.x + 9; wx < hi.x - 12; wx += 16)
        if (dice() < 0.4f) {
          vec2 wc(wx + 3, wy + 4);
          cv.paint([&](vec2 p) { return roundRect(p, wc, {3, 4}, 1); }, lit, boxAround(wc, {4, 5}));
        }
    x += bw + 2;
  }
  // Painted after the blocks and in the same dark colour, so both landmarks merge into the skyline
  // and cover the lit windows behind them.
  market(cv, 360, 700, horizon, dark, lit);
  church(cv, 900, horizon, dark, lit);
  // A dark strip from 1 above the horizon to 7 below it covers the line where the feet of the
  // buildings meet the water.
  cv.paint([&](vec2 p) { return std::abs(p.y - horizon - 3) - 4; }, vec4(0.10f, 0.04f, 0.12f, 1),
           {0, horizon - 2, W, horizon + 8});
  // The sun's path on the water.
  for (int i = 0; i < 10; ++i) {
    // Towards the viewer the streaks get shorter and fainter: from the first to the tenth the half
    // width drops from 150 to 42 and the opacity from 0.55 to 0.235. The sine shifts them sideways
    // so that the path looks broken by waves.
    float y = horizon + 22 + i * 22, hw = 150 - i * 12.0f;
    float wob = 14 * std::sin(i * 2.1f);
    vec2 c(sun.x + wob, y);
    cv.paint(
        [&](vec2 p) {
          return roundRect(p, c, {hw, 3.0f}, 3);
        },
        vec4(1.0f, 0.72f, 0.40f, 0.55f - i * 0.035f), boxAround(c, {hw + 1, 4}));
  }
  for (int i = 0; i < 26; ++i) {
    vec2 c(W * dice(), horizon + 20 + (H - horizon - 30) * dice());
    float hw = 14 + 30 * dice();
    cv.paint(
        [&](vec2 p) {
          return roundRect(p, c, {hw, 1.5f}, 1.5f);
        },
        vec4(1.0f, 0.70f, 0.65f, 0.18f), boxAround(c, {hw + 1, 3}));
  }
  riverBoat(cv, {W * 0.74f, horizon + 72}, 1.0f, vec4(0.12f, 0.05f, 0.16f, 1), lit, vec4(0.85f, 0.20f, 0.25f, 1));
  // The near bank and its palms, darkest of all.
  const vec4 night(0.07f, 0.03f, 0.09f, 1);
  // The centres of both mounds lie below the canvas, so only their tops show, 80 and 60 high. The
  // palms' feet are set inside these mounds; move a mound and its palms have to move with it.
  cv.paint([&](vec2 p) { return ellipse(p, {120, H + 70}, {340, 150}); }, night, {0, H - 90, 470, H});
  cv.paint([&](vec2 p) { return ellipse(p, {1200, H + 60}, {260, 120}); }, night, {930, H - 70, W, H});
  palm(cv, {90, H - 40}, 430, 60, night);
  palm(cv, {250, H - 30}, 330, -40, night);
  palm(cv, {1210, H - 30}, 400, -40, night);
}

// --- the level select: the city from above, by the bay and the river

namespace {

// Where the land ends: the bay to the west, the river to the south.
float coastX(float y) { return 250 + 0.12f * y + 32 * std::sin(y / 70) + 16 * std::sin(y / 23 + 1.3f); }
// A line falling 6 for every 100 across, with two waves that together shift it by at most 32. Land
// is where y is smaller than this, and also where x is greater than coastX.
float coastY(float x) { return 610 - 0.06f * x + 22 * std::sin(x / 90 + 0.5f) + 10 * std::sin(x / 31); }
// Negative on land; the two coasts are gentle enough for this to pass for a distance.
float land(vec2 p) { return std::max(coastX(p.y) - p.x, p.y - coastY(p.x)) * 0.93f; }

// Eight circles in three groups, overlapping within each group so that they merge into irregular
// islands. Negative inside, like land, which lets the two be joined with a minimum.
float islands(vec2 p) {
  float d = std::min({circle(p, {300, 672}, 44), circle(p, {360, 690}, 40), circle(p, {250, 700}, 34)});
  d = std::min({d, circle(p, {95, 120}, 50), circle(p, {140, 170}, 40), circle(p, {60, 180}, 36)});
  return std::min({d, circle(p, {980, 700}, 30), circle(p, {1040, 712}, 34)});
}

// The shadow is the same disc 3 lower, so only a thin crescent of it shows under the crown; the
// box is widened to r + 4 to hold it.
void tree(Canvas& cv, vec2 c, float r) {
  cv.paint([&](vec2 p) { return circle(p, c + vec2(0, 3), r); }, vec4(0.10f, 0.30f, 0.12f, 0.35f),
           boxAround(c, vec2(r + 4)));
  cv.paint([&](vec2 p) { return circle(p, c, r); },
           vgrad({0.40f, 0.75f, 0.30f, 1}, {0.16f, 0.50f, 0.20f, 1}, c.y - r, c.y + r), boxAround(c, vec2(r + 1)));
}

void house(Canvas& cv, vec2 c, vec4 roof) {
  std::vector<vec2> r = {c + vec2(-11, -2), c + vec2(0, -13), c + vec2(11, -2)};
  // The outline is the wall grown by 1.5 and must come before the wall. The roof goes last,
  // overhanging the wall by 3 on each side and hiding its top edge.
  cv.paint(
      [&](vec2 p) {
        return roundRect(p, c + vec2(0, 5), {8, 7}, 1) - 1.5f;
      },
      vec4(0.35f, 0.25f, 0.20f, 0.8f), boxAround(c, {13, 14}));
  cv.paint(
      [&](vec2 p) {
        return roundRect(p, c + vec2(0, 5), {8, 7}, 1);
      },
      vec4(1.0f, 0.95f, 0.82f, 1), boxAround(c, {13, 14}));
  cv.paint([&](vec2 p) { return polygon(p, r) - 1; }, roof, boundsOf(r, 3));
}

void road(Canvas& cv, const std::vector<vec2>& pts, float w, vec4 edge, vec4 fill) {
  // The edge of the whole road is painted before any of its fill. Doing both piece by piece would
  // draw each piece's edge across the fill of the one before it at every bend. Fewer than two
  // points paint nothing.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      vec2 a = pts[i], b = pts[i + 1];
      float hw = pass == 0 ? w + 2.5f : w;
      cv.paint([&](vec2 p) { return segment(p, a, b, hw); }, pass == 0 ? edge : fill, boundsOf({a, b}, hw + 2));
    }
}

void sailboat(Canvas& cv, vec2 c) {
  std::vector<vec2> hull = {c + vec2(-22, 0), c + vec2(22, 0), c + vec2(14, 10), c + vec2(-14, 10)};
  std::vector<vec2> sail = {c + vec2(-2, -4), c + vec2(-2, -40), c + vec2(18, -4)};
  // Hull and sail are joined and then grown by 3, giving one outline around both; the coloured
  // shapes painted next leave just that rim showing.
  cv.paint([&](vec2 p) { return std::min(polygon(p, hull), polygon(p, sail)) - 3; }, vec4(kInk.r, kInk.g, kInk.b, 0.8f),
           boxAround(c, {28, 46}));
  cv.paint([&](vec2 p) { return polygon(p, hull); }, vec4(0.85f, 0.30f, 0.20f, 1), boundsOf(hull, 2));
  cv.paint([&](vec2 p) { return polygon(p, sail); }, vec4(1.0f, 0.85f, 0.30f, 1), boundsOf(sail, 2));
}

}  // namespace

// Builds the map in layers: water and ripples, beach, land, street grid, avenues, parks, trees and
// houses, trail, boats, compass, and a shade over all of it. Coastline, roads, parks and trail are
// in fixed coordinates that have to agree with each other, so moving the coast means checking what
// stands near it.
void levelMap(Canvas& cv, const eng::Font* bold) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return kInside; }, vgrad({0.30f, 0.68f, 0.90f, 1}, {0.16f, 0.46f, 0.78f, 1}, 0, H));
  Dice dice{5};
  // Ripples on the water, kept off the land.
  for (int i = 0; i < 90; ++i) {
    vec2 c(W * dice(), H * dice());
    // The 30 leaves room for the beach, which reaches 12 out from the land, and for the ripple's
    // own half length of 14. The position has already been drawn, so a rejected ripple uses as
    // many draws as a painted one.
    if (land(c) < 30 || islands(c) < 20) continue;
    cv.paint(
        [&](vec2 p) {
          vec2 q = p - c;
          // A band 1.6 to each side of a sine of height 4; the next line cuts it to 14 left and
          // right of the centre, which gives a short squiggle.
          float wave = std::abs(q.y - 4 * std::sin(q.x / 6)) - 1.6f;
          return std::max(wave, std::abs(q.x) - 14);
        },
        vec4(1, 1, 1, 0.35f), boxAround(c, {16, 8}));
  }
  // The land with its beach, then the streets of the grid, turned a little like the old town's.
  auto shore = [&](vec2 p) { return std::min(land(p), islands(p)); };
  // Taking 12 off the distance grows the shape by about that much, so a rim of sand stays visible
  // once the land is painted over it.
  cv.paint([&](vec2 p) { return shore(p) - 12; }, vec4(0.98f, 0.88f, 0.60f, 1));
  cv.paint(shore, vgrad({0.70f, 0.86f, 0.48f, 1}, {0.56f, 0.78f, 0.42f, 1}, 0, H));
  const float a = 0.35f, cell = 72;
  // Two axes at right angles, turned by 0.35 radians (about 20 degrees). Measuring along them
  // instead of x and y is what tilts the grid.
  vec2 u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
  cv.paint(
      [&](vec2 p) {
        // Adding 10000 keeps the argument positive, as fmod takes the sign of its first operand
        // and would otherwise upset the pattern below zero. The result is 36 on a grid line and 0
        // midway between two.
        float du = std::abs(std::fmod(glm::dot(p, u) + 10000, cell) - cell / 2);
        float dv = std::abs(std::fmod(glm::dot(p, v) + 10000, cell) - cell / 2);
        // Negative within 3 of a grid line, so streets are 6 wide. A point 1 from a line has du =
        // 35 and gives -2, inside; one 10 away in both directions gives 33 - 26 = 7, outside.
        float street = cell / 2 - 3 - std::max(du, dv);
        // Keeps the streets about 22 inland. Only land is tested here and not shore, so the
        // islands get none.
        return std::max(street, land(p) + 22);
      },
      vec4(1.0f, 0.98f, 0.90f, 0.75f), {200, 0, W, H});
  // The avenues: one up to the north, one across to the east, one along the river.
  const vec4 edge(0.55f, 0.42f, 0.30f, 0.9f), asphalt(1.0f, 0.88f, 0.45f, 1);
  road(cv, {{560, 560}, {640, 430}, {760, 300}, {860, 160}, {930, 0}}, 7, edge, asphalt);
  road(cv, {{640, 430}, {820, 420}, {1000, 380}, {1290, 360}}, 7, edge, asphalt);
  road(cv, {{420, 520}, {600, 545}, {800, 555}, {1000, 540}, {1290, 520}}, 5, edge, asphalt);
  // Parks and mango trees.
  const vec2 parks[] = {{760, 470}, {1080, 250}, {520, 250}};
  // The size 70 by 44 with corner 30 is repeated in the test that keeps scattered trees and houses
  // out of the parks; change both together.
  for (vec2 pk : parks) {
    cv.paint(
        [&](vec2 p) {
          return roundRect(p, pk, {70, 44}, 30);
        },
        vec4(0.38f, 0.70f, 0.32f, 1), boxAround(pk, {72, 46}));
    for (int i = 0; i < 6; ++i) tree(cv, pk + vec2(-45 + 18 * i, (i % 2 ? -14.0f : 12.0f)), 15);
  }
  for (int i = 0; i < 40; ++i) {
    vec2 c(300 + (W - 300) * dice(), 20 + (H - 40) * dice());
    // Drops places in the water or within about 30 of the coast, so fewer than 40 things may
    // appear.
    if (land(c) > -30) continue;
    // The margin of 16 is just more than the largest scattered tree, whose radius is at most 15,
    // so no crown reaches into a park.
    if (std::any_of(std::begin(parks), std::end(parks), [&](vec2 pk) { return roundRect(c, pk, {70, 44}, 30) < 16; }))
      continue;
    if (dice() < 0.5f) {
      tree(cv, c, 10 + 5 * dice());
    } else {
      const vec4 roofs[] = {{0.90f, 0.30f, 0.25f, 1}, {0.95f, 0.55f, 0.20f, 1}, {0.55f, 0.35f, 0.75f, 1}};
      house(cv, c, roofs[i % 3]);
    }
  }
  // One tree for each group of islands; these places are written by hand and have to follow the
  // circles in islands.
  for (vec2 c : {vec2(310, 662), vec2(95, 140), vec2(1010, 705)}) tree(cv, c, 14);
  // The runners' trail from the river in the south up to the north, in dashes.
  std::vector<vec2> trail = {{470, 560}, {520, 470}, {470, 380}, {560, 320}, {680, 340},
                             {760, 250}, {700, 160}, {800, 90},  {900, 60},  {960, -10}};
  for (size_t i = 0; i + 1 < trail.size(); ++i) {
    vec2 p0 = trail[i], p1 = trail[i + 1];
    float len = glm::length(p1 - p0);
    // Dashes of 13 with gaps of 13, starting afresh at each corner. On the leg from (470, 380) to
    // (560, 320), about 108 long, the fifth dash starts at 104 and the minimum below stops it at
    // the corner. Two equal points would give length 0 and skip the loop, so nothing is divided by
    // zero.
    for (float s = 0; s < len; s += 26) {
      vec2 a = p0 + (p1 - p0) * (s / len), b = p0 + (p1 - p0) * (std::min(s + 13, len) / len);
      cv.paint([&](vec2 p) { return segment(p, a, b, 4); }, vec4(0.90f, 0.22f, 0.30f, 0.85f), boundsOf({a, b}, 6));
    }
  }
  for (vec2 c : {vec2(130, 380), vec2(200, 560), vec2(640, 680), vec2(1200, 665)}) sailboat(cv, c);
  // A compass rose in the bay.
  vec2 rose(110, 620);
  cv.paint([&](vec2 p) { return circle(p, rose, 48); }, vec4(1, 1, 1, 0.85f), boxAround(rose, vec2(50)));
  // The absolute value turns the disc into a ring, here from radius 41.5 to 46.5, just inside the
  // white disc.
  cv.paint([&](vec2 p) { return std::abs(circle(p, rose, 44)) - 2.5f; }, kInk, boxAround(rose, vec2(50)));
  std::vector<vec2> needle = {rose + vec2(0, -38), rose + vec2(9, 0), rose + vec2(0, 38), rose + vec2(-9, 0)};
  cv.paint([&](vec2 p) { return polygon(p, needle); }, kInk, boundsOf(needle, 2));
  // The upper half of the same diamond, painted red over the dark needle; its points must match
  // the needle's.
  std::vector<vec2> north = {rose + vec2(0, -38), rose + vec2(9, 0), rose + vec2(-9, 0)};
  cv.paint([&](vec2 p) { return polygon(p, north); }, vec4(0.90f, 0.22f, 0.25f, 1), boundsOf(north, 2));
  caption(cv, bold, "N", rose + vec2(0, -66), 26, kWhite, kInk, 3);
  // Darker edges keep the eye on the cards in the middle.
  cv.paint([](vec2) { return kInside; },
           [=](vec2 p) {
             // Maps the canvas to -1..1 on both axes, so the clear middle is an ellipse reaching
             // three quarters of the way to each side. The opacity grows from there to about 0.14
             // at the middle of a side and 0.37 in the corners.
             vec2 q = (p - vec2(W, H) * 0.5f) / vec2(W, H) * 2.0f;
             float e = std::clamp(glm::length(q) - 0.75f, 0.0f, 1.0f);
             return vec4(0.05f, 0.05f, 0.20f, 0.55f * e);
           });
}

// --- the notice

void satireNotice(Canvas& cv, const eng::Font* regular, const eng::Font* bold) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return kInside; }, vgrad({0.26f, 0.10f, 0.38f, 1}, {0.08f, 0.03f, 0.14f, 1}, 0, H));
  // Diagonal stripes 40 wide along x, one on and one off, at an opacity of 0.03. The 4000 is a
  // whole number of periods, so it keeps the fmod argument positive without shifting the pattern.
  cv.paint([](vec2 p) { return std::fmod(p.x + p.y + 4000, 80) < 40 ? kInside : kOutside; }, vec4(1, 1, 1, 0.03f));
  // Shadow, outline, card, badge, text and heart are all placed from this centre and half size, so
  // the notice moves and resizes from here.
  vec2 c(W / 2, H * 0.55f), half(540, 250);
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 10), half, 36); }, vec4(0, 0, 0, 0.35f));
  // The card's shape grown by 8, painted first so that a dark rim is left around the card; the
  // badge and the heart get their outlines the same way.
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 36) - 8; }, kInk);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 36); },
           vgrad({1.0f, 0.98f, 0.92f, 1}, {0.95f, 0.90f, 0.80f, 1}, c.y - half.y, c.y + half.y));
  // The heading on a badge astride the card's top edge.
  vec2 hc(W / 2, c.y - half.y), hh(190, 58);
  cv.paint([&](vec2 p) { return roundRect(p, hc, hh, 28) - 7; }, kInk, boxAround(hc, hh, 8));
  cv.paint([&](vec2 p) { return roundRect(p, hc, hh, 28); },
           vgrad({1.0f, 0.88f, 0.30f, 1}, {0.96f, 0.50f, 0.10f, 1}, hc.y - hh.y, hc.y + hh.y), boxAround(hc, hh));
  // The last argument, 190 * 2 - 40 = 340, is the badge's width less 20 on each side.
  caption(cv, bold, "AVISO", hc, 84, kWhite, kInk, 6, hh.x * 2 - 40);
  captionLines(cv, regular,
               "Este jogo é uma sátira.\nSeus bairros, pessoas e situações são\ncaricaturas feitas com carinho,\nnão "
               "um retrato de Belém.",
               c + vec2(0, -10), 46, half.x * 2 - 110, 1.45f, kInk, vec4(0, 0, 0, 0), 0);
  // Centred 58 above the card's bottom edge. The gradient of the red fill is measured from that
  // same edge, so both have to move together.
  auto heart = heartShape(c + vec2(0, half.y - 58), 54);
  cv.paint([&](vec2 p) { return polygon(p, heart) - 4; }, kInk, boundsOf(heart, 6));
  cv.paint([&](vec2 p) { return polygon(p, heart); },
           vgrad({1.0f, 0.40f, 0.45f, 1}, {0.80f, 0.08f, 0.18f, 1}, c.y + half.y - 80, c.y + half.y - 30),
           boundsOf(heart, 2));
}

}  // namespace art::menu
