/*
 * Paints the game's pictures in code and registers them by name. A shape is a function from a
 * point to a distance, negative inside, so subtracting a number grows it, adding one shrinks it,
 * min joins shapes and max keeps their overlap. A painter lays its shapes on a Canvas from back to
 * front, in coordinates whose y grows downwards. registerPictures pairs a name and a size with a
 * painter; run with a scale, the picture's closure makes a Canvas, calls the painter with the
 * system fonts and returns what finish gives.
 */
#include "art/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/canvas.hpp"

namespace art {

using eng::Font;

namespace {

// Three hearts 128 apart fill a picture 384 wide, with centres at 64, 192 and 320. The first n are
// red with a highlight and the rest grey, so 0 or less gives three grey ones.
void lives(Canvas& cv, int n) {
  for (int i = 0; i < 3; ++i) {
    vec2 c(64 + 128 * i, 66);
    auto shape = heartShape(c, 104);
    auto box = boundsOf(shape, 8);
    auto d = [&](vec2 p) { return polygon(p, shape); };
    cv.paint([&](vec2 p) { return d(p) - 5; }, vec4(0.25f, 0.02f, 0.06f, 0.9f), box);
    if (i < n) {
      cv.paint(d, vgrad({1.0f, 0.35f, 0.38f, 1}, {0.78f, 0.04f, 0.12f, 1}, c.y - 45, c.y + 45), box);
      cv.paint([&](vec2 p) { return circle(p, c + vec2(-20, -22), 11); }, vec4(1, 1, 1, 0.7f), box);
    } else {
      cv.paint(d, vec4(0.35f, 0.30f, 0.33f, 0.55f), box);
    }
  }
}

void star(Canvas& cv) {
  vec2 c(128, 134);
  auto outer = starShape(c, 122, 52);
  auto inner = starShape(c, 100, 42);
  auto box = boundsOf(outer, 6);
  // The rim reaches 3 outside the outer star and the gold body stops 4 inside it, so a brown
  // border 7 wide shows between them.
  cv.paint([&](vec2 p) { return polygon(p, outer) - 3; }, vec4(0.55f, 0.25f, 0.0f, 1), box);
  cv.paint([&](vec2 p) { return polygon(p, outer) + 4; },
           vgrad({1.0f, 0.93f, 0.45f, 1}, {1.0f, 0.62f, 0.05f, 1}, 20, 240), box);
  cv.paint([&](vec2 p) { return polygon(p, inner) + 2; },
           vgrad({1.0f, 0.98f, 0.7f, 1}, {1.0f, 0.75f, 0.15f, 1}, 40, 220), box);
  cv.paint([&](vec2 p) { return segment(p, c + vec2(-30, -40), c + vec2(-48, -4), 7); }, vec4(1, 1, 1, 0.65f), box);
}

void loading(Canvas& cv, const Font* bold) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return kInside; }, vgrad({0.20f, 0.07f, 0.30f, 1}, {0.05f, 0.02f, 0.10f, 1}, 0, H));
  caption(cv, bold, "CARREGANDO...", {W / 2, H * 0.5f}, H * 0.11f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0.5f), 3);
  for (int i = 0; i < 8; ++i) {
    // Eighth turns from the right, going clockwise because y grows down. Opacity climbs from 0.25
    // at i = 0 to 0.25 + 0.09 * 7 = 0.88 at the last dot, as in a spinner.
    float a = i * kPi / 4;
    vec2 c(W / 2 + std::cos(a) * H * 0.07f, H * 0.7f + std::sin(a) * H * 0.07f);
    cv.paint([&](vec2 p) { return circle(p, c, H * 0.014f); }, vec4(1, 0.8f, 0.3f, 0.25f + 0.09f * i),
             boxAround(c, vec2(H * 0.014f)));
  }
}

void cover(Canvas& cv) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return kInside; },
           [=](vec2 p) {
             // The horizon lies at 0.62 of the height, and the blend on either side is rescaled to
             // run from 0 to 1: at t = 0.81 the water's is 0.19 / 0.38 = 0.5. The sun's cut and
             // the buildings' base repeat the 0.62, so it has to change in step with them.
             float t = p.y / H;
             return t < 0.62f ? mixc({0.29f, 0.13f, 0.45f, 1}, {1.0f, 0.55f, 0.30f, 1}, t / 0.62f)
                              : mixc({0.10f, 0.22f, 0.30f, 1}, {0.03f, 0.08f, 0.12f, 1}, (t - 0.62f) / 0.38f);
           });
  vec2 sun(W * 0.68f, H * 0.36f);
  cv.paint([&](vec2 p) { return std::max(circle(p, sun, H * 0.16f), p.y - H * 0.62f); }, vec4(1.0f, 0.85f, 0.45f, 1),
           boxAround(sun, vec2(H * 0.16f)));
  // A skyline against the sunset, windows lit.
  uint32_t seed = 7;
  // Unsigned arithmetic wraps at 2^32, and the division brings the result between 0 and 1. The
  // seed is fixed, so repeated paintings get the same skyline; an extra draw would shift the
  // numbers for what follows it.
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; };
  float x = 0;
  while (x < W) {
    float bw = W * (0.04f + 0.05f * rnd()), bh = H * (0.12f + 0.3f * rnd());
    vec2 lo(x, H * 0.62f - bh), hi(x + bw, H * 0.62f);
    cv.paint([&](vec2 p) { return roundRect(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 1); }, vec4(0.12f, 0.06f, 0.16f, 1),
             {lo.x, lo.y, hi.x, hi.y});
    // Columns start at 0.15 of the width and step by 0.25 while under 0.8, so a building has
    // three: 0.15, 0.40 and 0.65. A number is drawn for dark windows too.
    for (float wy = lo.y + H * 0.02f; wy < hi.y - H * 0.03f; wy += H * 0.035f)
      for (float wx = lo.x + bw * 0.15f; wx < hi.x - bw * 0.2f; wx += bw * 0.25f)
        if (rnd() < 0.45f)
          cv.paint(
              [&](vec2 p) {
                return roundRect(p, {wx + 3, wy + 4}, {3, 4}, 1);
              },
              vec4(1.0f, 0.8f, 0.4f, 0.85f), {wx - 2, wy - 2, wx + 8, wy + 10});
    x += bw + W * 0.004f;
  }
  // The river reflecting the sun.
  for (int i = 0; i < 9; ++i) {
    // The bars go down from 0.66 to 0.94 of the height while their half width shrinks from 0.12 H
    // to 0.032 H. It would turn negative at i = 11, so many more bars need a smaller step.
    float y = H * (0.66f + i * 0.035f), hw = H * (0.12f - i * 0.011f);
    cv.paint(
        [&](vec2 p) {
          return roundRect(p, {sun.x, y}, {hw, 2.5f}, 2);
        },
        vec4(1.0f, 0.7f, 0.4f, 0.5f), boxAround({sun.x, y}, {hw, 2.5f}));
  }
}

// The angle is in radians and turns clockwise, as y grows down: at kPi / 2 the tip (70, 0) becomes
// (0, 70) and lands at (128, 198), below the centre. Hence the up arrow's -kPi / 2.
void arrow(Canvas& cv, float angle) {
  vec2 c(128, 128);
  cv.paint([&](vec2 p) { return circle(p, c, 118); }, vec4(0, 0, 0, 0.35f));
  // The absolute value keeps just the circle's edge and the 6 thickens it both ways, giving a ring
  // from radius 104 to 116 within the dark disc of 118.
  cv.paint([&](vec2 p) { return std::abs(circle(p, c, 110)) - 6; }, vec4(1, 1, 1, 0.9f));
  // An arrow pointing right, turned.
  std::vector<vec2> a = {{-60, -22}, {5, -22}, {5, -60}, {70, 0}, {5, 60}, {5, 22}, {-60, 22}};
  float cs = std::cos(angle), sn = std::sin(angle);
  for (vec2& p : a) p = c + vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
  cv.paint([&](vec2 p) { return polygon(p, a) - 2; }, vec4(1, 1, 1, 1), boundsOf(a, 4));
}

void panel(Canvas& cv) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2), half(W / 2 - 8, H / 2 - 8);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 28); }, vec4(0.98f, 0.78f, 0.10f, 1));
  // Hazard stripes round the edge, the dark inside left for the warning's text.
  cv.paint(
      [&](vec2 p) {
        float band = roundRect(p, c, half - vec2(4), 24);
        // Points with equal x + y share a value, which gives diagonal bands 28 wide along x. The
        // 4000 keeps fmod's argument positive, since a negative remainder would count as dark. A
        // sum of 0 leaves 24, dark; a sum of 10 leaves 34, yellow.
        float stripe = std::fmod(p.x + p.y + 4000.0f, 56.0f) < 28 ? kInside : kOutside;
        return std::max(band, stripe);
      },
      vec4(0.10f, 0.08f, 0.06f, 1));
  cv.paint([&](vec2 p) { return roundRect(p, c, half - vec2(24), 16); },
           vgrad({0.16f, 0.12f, 0.10f, 0.96f}, {0.06f, 0.05f, 0.05f, 0.96f}, 0, H));
}

void balloon(Canvas& cv) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H * 0.42f), half(W / 2 - 12, H * 0.38f);
  std::vector<vec2> tail = {{W * 0.22f, H * 0.7f}, {W * 0.40f, H * 0.7f}, {W * 0.16f, H - 8}};
  // Body and tail are joined before painting so that one outline runs round both; outlined apart,
  // ink would cross the joint. The body ends at 0.80 H and the tail starts at 0.70 H, so they
  // overlap.
  auto shape = [&](vec2 p) { return std::min(roundRect(p, c, half, H * 0.18f), polygon(p, tail)); };
  cv.paint([&](vec2 p) { return shape(p) - 6; }, kInk);
  cv.paint(shape, vgrad({1, 1, 1, 1}, {0.9f, 0.92f, 0.96f, 1}, 0, H));
}

// The advert over the game: a card saying what it is, and its close button.
void advert(Canvas& cv, const Font* bold, const Font* regular) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2), half(W / 2 - 6, H / 2 - 6);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 24); },
           vgrad({1.0f, 0.62f, 0.2f, 1}, {0.9f, 0.45f, 0.1f, 1}, 0, H));
  caption(cv, bold, "PUBLICIDADE", {W / 2, H * 0.3f}, H * 0.16f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0.35f), 3, W * 0.9f);
  caption(cv, regular, "Anúncio de teste.", {W / 2, H * 0.6f}, H * 0.075f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0), 0,
          W * 0.9f);
  caption(cv, regular, "Toque no X para voltar ao jogo.", {W / 2, H * 0.74f}, H * 0.075f, vec4(1, 1, 1, 1),
          vec4(0, 0, 0, 0), 0, W * 0.9f);
}

void advertClose(Canvas& cv) {
  float W = static_cast<float>(cv.w());
  // Both coordinates come from the width, so the picture has to be square, as its 128 by 128 entry
  // is.
  vec2 c(W / 2, W / 2);
  cv.paint([&](vec2 p) { return roundRect(p, c, vec2(W / 2 - 2), 8); }, vec4(0.9f, 0.9f, 0.9f, 1));
  float r = W * 0.24f;
  cv.paint(
      [&](vec2 p) {
        return std::min(segment(p, c - vec2(r), c + vec2(r), W * 0.06f),
                        segment(p, c + vec2(-r, r), c + vec2(r, -r), W * 0.06f));
      },
      vec4(0.1f, 0.1f, 0.1f, 1));
}

// The first-run hint for fingers: a hand whose finger slides sideways under a double arrow.
void swipeHint(Canvas& cv) {
  const vec4 white(1, 1, 1, 1), shade(0, 0, 0, 0.45f);
  // One shape for the whole hand: shading its parts one by one would darken the translucent shade
  // where they overlap.
  auto hand = [&](vec2 p) {
    float palm = roundRect(p, {256, 190}, {62, 56}, 28);
    float finger = roundRect(p, {238, 104}, {24, 64}, 24);
    float thumb = segment(p, {196, 196}, {166, 150}, 19);
    return std::min({palm, finger, thumb});
  };
  cv.paint([&](vec2 p) { return hand(p) - 7; }, shade);
  cv.paint(hand, white);
  cv.paint([&](vec2 p) { return segment(p, {226, 66}, {250, 66}, 4); }, vec4(0.55f, 0.55f, 0.6f, 1));
  // Motion lines either side of the finger: it slides.
  for (float y : {84.0f, 120.0f})
    for (float side : {-1.0f, 1.0f}) {
      vec2 a(238 + side * 44, y), b(238 + side * 84, y);
      cv.paint([&](vec2 p) { return segment(p, a, b, 5); }, vec4(1, 1, 1, 0.75f));
    }
  // The double arrow over it.
  std::vector<vec2> left = {{52, 38}, {100, 14}, {100, 62}}, right = {{460, 38}, {412, 14}, {412, 62}};
  auto arrows = [&](vec2 p) {
    return std::min({segment(p, {92, 38}, {420, 38}, 9), polygon(p, left) - 2, polygon(p, right) - 2});
  };
  cv.paint([&](vec2 p) { return arrows(p) - 5; }, shade);
  cv.paint(arrows, vec4(1.0f, 0.85f, 0.25f, 1));
}

// The first-run hint for a keyboard: the keys, each with what it does under it.
void keysHint(Canvas& cv, const Font* regular, const Font* bold) {
  struct Key {
    const char* label;
    vec2 c, half;
  };
  const Key keys[] = {{"A", {90, 92}, {56, 56}},
                      {"D", {222, 92}, {56, 56}},
                      {"S", {378, 92}, {56, 56}},
                      {"espaço", {600, 92}, {140, 56}}};
  for (const Key& k : keys) {
    cv.paint([&](vec2 p) { return roundRect(p, k.c + vec2(0, 8), k.half, 14); }, vec4(0.35f, 0.36f, 0.42f, 1));
    cv.paint([&](vec2 p) { return roundRect(p, k.c, k.half, 14); },
             vgrad({0.98f, 0.98f, 1.0f, 1}, {0.82f, 0.84f, 0.9f, 1}, k.c.y - k.half.y, k.c.y + k.half.y));
    // size() counts bytes, so "espaço" gets 40 and the single letters 64. One accented letter is
    // two bytes in UTF-8 and would get the smaller size too.
    caption(cv, bold, k.label, k.c, std::string(k.label).size() > 1 ? 40.0f : 64.0f, kInk, vec4(0), 0, k.half.x * 1.8f);
  }
  const vec4 white(1, 1, 1, 1), outline(0, 0, 0, 0.6f);
  // 156 is midway between A at 90 and D at 222, as this caption serves both keys.
  caption(cv, regular, "desviar", {156, 200}, 38, white, outline, 3, 250);
  caption(cv, regular, "deslizar", {378, 200}, 38, white, outline, 3, 200);
  caption(cv, regular, "pular", {600, 200}, 38, white, outline, 3, 250);
}

}  // namespace

// The table's painters take the regular font before the bold one, but advert takes them the other
// way round. Both are const Font*, so a swap would compile and show only in the picture.
void registerPictures(eng::Assets& a) {
  struct Entry {
    const char* name;
    int w, h;
    std::function<void(Canvas&, const Font* regular, const Font* bold)> paint;
  };
  // A backend paints the ones a scene shows in the order that scene draws them, not in this one.
  const Entry entries[] = {
      {"capa", 960, 540, [](Canvas& c, const Font*, const Font*) { cover(c); }},
      {"dica_deslize", 512, 256, [](Canvas& c, const Font*, const Font*) { swipeHint(c); }},
      {"dica_teclas", 768, 256, [](Canvas& c, const Font* r, const Font* b) { keysHint(c, r, b); }},
      {"carregando", 960, 540, [](Canvas& c, const Font*, const Font* b) { loading(c, b); }},
      {"vida3", 384, 128, [](Canvas& c, const Font*, const Font*) { lives(c, 3); }},
      {"vida2", 384, 128, [](Canvas& c, const Font*, const Font*) { lives(c, 2); }},
      {"vida1", 384, 128, [](Canvas& c, const Font*, const Font*) { lives(c, 1); }},
      {"seta_esquerda", 256, 256, [](Canvas& c, const Font*, const Font*) { arrow(c, kPi); }},
      {"seta_direita", 256, 256, [](Canvas& c, const Font*, const Font*) { arrow(c, 0); }},
      {"seta_cima", 256, 256, [](Canvas& c, const Font*, const Font*) { arrow(c, -kPi / 2); }},
      {"seta_baixo", 256, 256, [](Canvas& c, const Font*, const Font*) { arrow(c, kPi / 2); }},
      {"estrela", 256, 256, [](Canvas& c, const Font*, const Font*) { star(c); }},
      {"botao_reiniciar", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "REINICIAR", {1.0f, 0.55f, 0.20f, 1}, {0.85f, 0.22f, 0.10f, 1}, restartIcon);
       }},
      {"botao_continuar", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "CONTINUAR", {0.35f, 0.85f, 0.35f, 1}, {0.08f, 0.55f, 0.20f, 1}, playIcon);
       }},
      {"vitoria", 1024, 256,
       [](Canvas& c, const Font*, const Font* b) {
         banner(c, b, "VITÓRIA!", {1.0f, 0.85f, 0.25f, 1}, {0.95f, 0.45f, 0.05f, 1}, {0.85f, 0.35f, 0.05f, 1});
       }},
      {"derrota", 1024, 256,
       [](Canvas& c, const Font*, const Font* b) {
         banner(c, b, "DERROTA", {0.85f, 0.18f, 0.25f, 1}, {0.40f, 0.04f, 0.18f, 1}, {0.35f, 0.05f, 0.15f, 1});
       }},
      {"painel", 768, 384, [](Canvas& c, const Font*, const Font*) { panel(c); }},
      {"balao", 512, 320, [](Canvas& c, const Font*, const Font*) { balloon(c); }},
      {kAdvertCard, 1024, 480, [](Canvas& c, const Font* r, const Font* b) { advert(c, b, r); }},
      {kAdvertClose, 128, 128, [](Canvas& c, const Font*, const Font*) { advertClose(c); }},
  };
  // The closure copies its entry because the table is local and the picture may be painted after
  // this function has returned.
  for (const Entry& e : entries)
    a.addPicture(e.name, e.w, e.h, [e](float scale) {
      Canvas cv(e.w, e.h, scale);
      e.paint(cv, &eng::systemFont(false), &eng::systemFont(true));
      return cv.finish();
    });
}

}  // namespace art
