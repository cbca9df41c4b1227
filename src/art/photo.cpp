// The showcase's photograph: a snapshot of the four runners, pinned at a slant, its white
// border written on by hand.

#include <cmath>

#include "art/menu_pictures.hpp"

namespace art {

namespace {

using menu::Runner;

// Lays a finished picture onto the canvas with its top left corner at (x, y), k units a pixel
// of it.
void stamp(Canvas& cv, const eng::PictureImage& img, float x, float y, float k) {
  const vec2 ppu = cv.pixelsPerUnit();
  x *= ppu.x, y *= ppu.y;
  const vec2 kk = k * ppu;
  int w = static_cast<int>(img.width * kk.x), h = static_cast<int>(img.height * kk.y);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int X = static_cast<int>(x) + i, Y = static_cast<int>(y) + j;
      if (X < 0 || Y < 0 || X >= cv.pw() || Y >= cv.ph()) continue;
      int si = std::min(img.width - 1, static_cast<int>(i / kk.x)),
          sj = std::min(img.height - 1, static_cast<int>(j / kk.y));
      const uint8_t* p = &img.rgba[(static_cast<size_t>(sj) * img.width + si) * 4];
      if (p[3] == 0) continue;
      cv.blend(X, Y, vec4(p[0], p[1], p[2], 255) / 255.0f, p[3] / 255.0f);
    }
}

void photo(Canvas& cv, const eng::Font* regular) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2);
  // The print: a white card with a shadow, the picture in it a sunset over the river.
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(8, 10), vec2(W / 2 - 24, H / 2 - 24), 6); },
           vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return roundRect(p, c, vec2(W / 2 - 28, H / 2 - 28), 6); }, vec4(0.98f, 0.97f, 0.93f, 1));
  vec2 lo(52, 48), hi(W - 52, H - 120);
  vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  cv.paint([&](vec2 p) { return roundRect(p, mid, half, 2); },
           vgrad({0.98f, 0.62f, 0.35f, 1}, {0.42f, 0.22f, 0.45f, 1}, lo.y, hi.y));
  cv.paint([&](vec2 p) { return std::max(roundRect(p, mid, half, 2), lo.y + (hi.y - lo.y) * 0.72f - p.y); },
           vec4(0.16f, 0.3f, 0.36f, 1));
  cv.paint(
      [&](vec2 p) {
        return circle(p, {mid.x + half.x * 0.5f, lo.y + (hi.y - lo.y) * 0.45f}, 50);
      },
      vec4(1, 0.88f, 0.5f, 0.9f), boxAround({mid.x + half.x * 0.5f, lo.y + (hi.y - lo.y) * 0.45f}, vec2(52)));
  // The four of them, side by side, heads together.
  const Runner who[] = {Runner::Negao, Runner::Doida, Runner::Biba, Runner::Malaco};
  float size = (hi.x - lo.x) / 4.4f;
  for (int i = 0; i < 4; ++i) {
    Canvas f(256, 256);
    menu::face(f, who[i]);
    float x = lo.x + (hi.x - lo.x) * (0.12f + 0.25f * i) - size / 2;
    float y = hi.y - size * 1.05f - (i % 2) * 12;
    stamp(cv, f.finish(), x, y, size / 256.0f);
  }
  caption(cv, regular, "a turma, depois da cobra", {W / 2, H - 74}, 34, vec4(0.2f, 0.2f, 0.45f, 1), vec4(0, 0, 0, 0), 0,
          W - 120);
}

}  // namespace

void registerPhoto(eng::Assets& a) {
  a.addPicture("foto", 768, 560, [](float scale) {
    Canvas cv(768, 560, scale);
    photo(cv, &eng::systemFont(false));
    return cv.finish();
  });
}

}  // namespace art
