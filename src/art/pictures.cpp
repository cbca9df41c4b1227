#include "art/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/font.hpp"

namespace art {

using eng::Font;
using eng::PictureImage;

namespace {

constexpr float kPi = glm::pi<float>();
using glm::vec2;
using glm::vec4;

// A canvas of premultiplied float colour, y down, painted with signed distances so every
// edge is antialiased.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, vec4(0)) {}
  int w() const { return w_; }
  int h() const { return h_; }

  // dist(p) < 0 inside, in pixels; colour(p) straight alpha.
  void paint(const std::function<float(vec2)>& dist, const std::function<vec4(vec2)>& colour,
             vec4 box = {0, 0, 1e9f, 1e9f}) {
    int x0 = std::max(0, static_cast<int>(box.x) - 2), y0 = std::max(0, static_cast<int>(box.y) - 2);
    int x1 = std::min(w_, static_cast<int>(box.z) + 3), y1 = std::min(h_, static_cast<int>(box.w) + 3);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        vec2 p(x + 0.5f, y + 0.5f);
        float cov = std::clamp(0.5f - dist(p), 0.0f, 1.0f);
        if (cov <= 0) continue;
        blend(x, y, colour(p), cov);
      }
  }
  void paint(const std::function<float(vec2)>& dist, vec4 c, vec4 box = {0, 0, 1e9f, 1e9f}) {
    paint(
        dist, [c](vec2) { return c; }, box);
  }
  void blend(int x, int y, vec4 c, float cov) {
    float a = std::clamp(c.a, 0.0f, 1.0f) * cov;
    vec4& d = px_[static_cast<size_t>(y) * w_ + x];
    d = vec4(glm::vec3(c) * a, a) + d * (1 - a);
  }
  PictureImage finish() const {
    PictureImage img;
    img.width = w_, img.height = h_;
    img.rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      vec4 p = px_[i];
      glm::vec3 rgb = p.a > 1e-5f ? glm::vec3(p) / p.a : glm::vec3(0);
      vec4 s(glm::clamp(rgb, 0.0f, 1.0f), std::clamp(p.a, 0.0f, 1.0f));
      for (int k = 0; k < 4; ++k) img.rgba[i * 4 + k] = static_cast<uint8_t>(std::lround(s[k] * 255));
    }
    return img;
  }

 private:
  int w_, h_;
  std::vector<vec4> px_;
};

// --- distances

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float roundRect(vec2 p, vec2 c, vec2 half, float r) {
  vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

vec4 boundsOf(const std::vector<vec2>& v, float grow = 0) {
  vec2 lo(1e9f), hi(-1e9f);
  for (vec2 p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return {lo.x - grow, lo.y - grow, hi.x + grow, hi.y + grow};
}

std::vector<vec2> heartShape(vec2 c, float size) {
  std::vector<vec2> v;
  for (int i = 0; i < 96; ++i) {
    float t = 2 * kPi * i / 96;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back(c + vec2(x, -y) * (size / 34.0f));
  }
  return v;
}

std::vector<vec2> starShape(vec2 c, float outer, float inner, float turn = 0) {
  std::vector<vec2> v;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + turn + i * kPi / 5;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

vec4 mixc(vec4 a, vec4 b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Vertical gradient from top colour to bottom colour over [y0, y1].
std::function<vec4(vec2)> vgrad(vec4 top, vec4 bottom, float y0, float y1) {
  return [=](vec2 p) { return mixc(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// --- captions

// Writes one line of text centred on c, with an outline of the given width.
void caption(Canvas& cv, const Font* f, const std::string& text, vec2 c, float px, vec4 colour, vec4 outline,
             float outlineWidth, float maxWidth = 1e9f) {
  if (!f || !f->loaded()) return;
  auto cps = eng::decodeUtf8(text);
  float w = f->width(cps, px);
  if (w > maxWidth) px *= maxWidth / w, w = maxWidth;
  float asc = f->ascent(px), desc = f->descent(px);
  // Cap height is about 0.73 em in DejaVu: centre the capitals, not the whole line box.
  float baseline = c.y + 0.365f * px;
  (void)asc, (void)desc;
  int pad = static_cast<int>(std::ceil(outlineWidth)) + 2;
  int bw = static_cast<int>(std::ceil(w)) + 2 * pad, bh = static_cast<int>(std::ceil(px * 1.6f)) + 2 * pad;
  float originX = c.x - w / 2 - pad, originY = baseline - px * 1.15f - pad;
  std::vector<float> cov(static_cast<size_t>(bw) * bh, 0.0f);
  float pen = pad;
  for (size_t i = 0; i < cps.size(); ++i) {
    int gw, gh, gx, gy;
    auto bmp = f->bitmap(cps[i], px, gw, gh, gx, gy);
    int ox = static_cast<int>(std::lround(pen)) + gx, oy = static_cast<int>(std::lround(baseline - originY)) + gy;
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) {
        int X = ox + x, Y = oy + y;
        if (X < 0 || Y < 0 || X >= bw || Y >= bh) continue;
        float& d = cov[static_cast<size_t>(Y) * bw + X];
        d = std::max(d, bmp[static_cast<size_t>(y) * gw + x] / 255.0f);
      }
    pen += f->advance(cps[i], px) + (i + 1 < cps.size() ? f->kern(cps[i], cps[i + 1], px) : 0);
  }
  auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= bw || y >= bh ? 0.0f : cov[static_cast<size_t>(y) * bw + x];
  };
  int r = static_cast<int>(std::ceil(outlineWidth));
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      int X = static_cast<int>(originX) + x, Y = static_cast<int>(originY) + y;
      if (X < 0 || Y < 0 || X >= cv.w() || Y >= cv.h()) continue;
      if (outlineWidth > 0) {
        float o = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            float fall = std::clamp(outlineWidth + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            o = std::max(o, at(x + dx, y + dy) * fall);
          }
        if (o > 0) cv.blend(X, Y, outline, o);
      }
      if (float k = at(x, y); k > 0) cv.blend(X, Y, colour, k);
    }
}

// --- the pictures

const vec4 kInk(0.12f, 0.06f, 0.10f, 1);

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
  cv.paint([&](vec2 p) { return polygon(p, outer) - 3; }, vec4(0.55f, 0.25f, 0.0f, 1), box);
  cv.paint([&](vec2 p) { return polygon(p, outer) + 4; },
           vgrad({1.0f, 0.93f, 0.45f, 1}, {1.0f, 0.62f, 0.05f, 1}, 20, 240), box);
  cv.paint([&](vec2 p) { return polygon(p, inner) + 2; },
           vgrad({1.0f, 0.98f, 0.7f, 1}, {1.0f, 0.75f, 0.15f, 1}, 40, 220), box);
  cv.paint([&](vec2 p) { return segment(p, c + vec2(-30, -40), c + vec2(-48, -4), 7); }, vec4(1, 1, 1, 0.65f), box);
}

void banner(Canvas& cv, const Font* bold, const std::string& text, vec4 top, vec4 bottom, vec4 tail) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  // Ribbon tails behind the band, folded under it.
  std::vector<vec2> left = {{10, H * 0.35f}, {150, H * 0.35f}, {150, H * 0.92f}, {10, H * 0.92f}, {70, H * 0.635f}};
  std::vector<vec2> right;
  for (vec2 p : left) right.push_back({W - p.x, p.y});
  cv.paint([&](vec2 p) { return polygon(p, left); }, tail * vec4(0.8f, 0.8f, 0.8f, 1), boundsOf(left, 2));
  cv.paint([&](vec2 p) { return polygon(p, right); }, tail * vec4(0.8f, 0.8f, 0.8f, 1), boundsOf(right, 2));
  vec2 c(W / 2, H * 0.45f), half(W / 2 - 110, H * 0.36f);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 26) - 7; }, kInk);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 26); }, vgrad(top, bottom, c.y - half.y, c.y + half.y));
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, -half.y * 0.55f), vec2(half.x - 20, half.y * 0.25f), 18); },
           vec4(1, 1, 1, 0.22f));
  caption(cv, bold, text, c, H * 0.46f, vec4(1, 1, 1, 1), kInk, 7, half.x * 1.8f);
}

void button(Canvas& cv, const Font* bold, const std::string& text, vec4 top, vec4 bottom, bool restart) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2), half(W / 2 - 10, H / 2 - 10);
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 5), half, H * 0.3f); }, vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return roundRect(p, c, half, H * 0.3f); }, vec4(1, 1, 1, 1));
  cv.paint([&](vec2 p) { return roundRect(p, c, half - vec2(7), H * 0.3f - 7); }, vgrad(top, bottom, 10, H - 10));
  cv.paint([&](vec2 p) { return roundRect(p, c - vec2(0, H * 0.2f), vec2(half.x - 30, H * 0.14f), H * 0.12f); },
           vec4(1, 1, 1, 0.25f));
  // Icon on the left: a circular arrow for restart, a play arrow for continue.
  vec2 ic(H * 0.62f, c.y);
  float r = H * 0.24f;
  if (restart) {
    cv.paint(
        [&](vec2 p) {
          vec2 q = p - ic;
          float ring = std::abs(glm::length(q) - r) - H * 0.045f;
          float a = std::atan2(q.y, q.x);
          return a > -1.9f && a < -0.9f ? std::max(ring, 1.0f) : ring;
        },
        vec4(1, 1, 1, 1));
    std::vector<vec2> head = {ic + vec2(r * 0.25f, -r * 1.45f), ic + vec2(r * 0.25f, -r * 0.45f),
                              ic + vec2(-r * 0.55f, -r * 0.95f)};
    cv.paint([&](vec2 p) { return polygon(p, head); }, vec4(1, 1, 1, 1), boundsOf(head, 2));
  } else {
    std::vector<vec2> tri = {ic + vec2(-r * 0.7f, -r), ic + vec2(r, 0), ic + vec2(-r * 0.7f, r)};
    cv.paint([&](vec2 p) { return polygon(p, tri) - 3; }, vec4(1, 1, 1, 1), boundsOf(tri, 5));
  }
  caption(cv, bold, text, c + vec2(H * 0.36f, 0), H * 0.36f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0.45f), 3, W - H * 1.3f);
}

void loading(Canvas& cv, const Font* bold) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return -1.0f; }, vgrad({0.20f, 0.07f, 0.30f, 1}, {0.05f, 0.02f, 0.10f, 1}, 0, H));
  caption(cv, bold, "CARREGANDO...", {W / 2, H * 0.5f}, H * 0.11f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0.5f), 3);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    vec2 c(W / 2 + std::cos(a) * H * 0.07f, H * 0.7f + std::sin(a) * H * 0.07f);
    cv.paint([&](vec2 p) { return circle(p, c, H * 0.014f); }, vec4(1, 0.8f, 0.3f, 0.25f + 0.09f * i));
  }
}

void cover(Canvas& cv) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  cv.paint([](vec2) { return -1.0f; },
           [=](vec2 p) {
             float t = p.y / H;
             return t < 0.62f ? mixc({0.29f, 0.13f, 0.45f, 1}, {1.0f, 0.55f, 0.30f, 1}, t / 0.62f)
                              : mixc({0.10f, 0.22f, 0.30f, 1}, {0.03f, 0.08f, 0.12f, 1}, (t - 0.62f) / 0.38f);
           });
  vec2 sun(W * 0.68f, H * 0.36f);
  cv.paint([&](vec2 p) { return std::max(circle(p, sun, H * 0.16f), p.y - H * 0.62f); }, vec4(1.0f, 0.85f, 0.45f, 1));
  // A skyline against the sunset, windows lit.
  uint32_t seed = 7;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0f; };
  float x = 0;
  while (x < W) {
    float bw = W * (0.04f + 0.05f * rnd()), bh = H * (0.12f + 0.3f * rnd());
    vec2 lo(x, H * 0.62f - bh), hi(x + bw, H * 0.62f);
    cv.paint([&](vec2 p) { return roundRect(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 1); }, vec4(0.12f, 0.06f, 0.16f, 1),
             {lo.x, lo.y, hi.x, hi.y});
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
    float y = H * (0.66f + i * 0.035f), hw = H * (0.12f - i * 0.011f);
    cv.paint([&](vec2 p) { return roundRect(p, {sun.x, y}, {hw, 2.5f}, 2); }, vec4(1.0f, 0.7f, 0.4f, 0.5f));
  }
}

void arrow(Canvas& cv, float angle) {
  vec2 c(128, 128);
  cv.paint([&](vec2 p) { return circle(p, c, 118); }, vec4(0, 0, 0, 0.35f));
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
        float stripe = std::fmod(p.x + p.y + 4000.0f, 56.0f) < 28 ? -1.0f : 1.0f;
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

}  // namespace

void registerPictures(eng::Assets& a) {
  struct Entry {
    const char* name;
    int w, h;
    std::function<void(Canvas&, const Font* regular, const Font* bold)> paint;
  };
  // The ones a level shows first come first: a backend may paint them in this order.
  const Entry entries[] = {
      {"capa", 960, 540, [](Canvas& c, const Font*, const Font*) { cover(c); }},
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
         button(c, b, "REINICIAR", {1.0f, 0.55f, 0.20f, 1}, {0.85f, 0.22f, 0.10f, 1}, true);
       }},
      {"botao_continuar", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "CONTINUAR", {0.35f, 0.85f, 0.35f, 1}, {0.08f, 0.55f, 0.20f, 1}, false);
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
      {"anuncio", 1024, 480, [](Canvas& c, const Font* r, const Font* b) { advert(c, b, r); }},
      {"anuncio_fechar", 128, 128, [](Canvas& c, const Font*, const Font*) { advertClose(c); }},
  };
  for (const Entry& e : entries)
    a.addPicture(e.name, [e] {
      Canvas cv(e.w, e.h);
      e.paint(cv, &eng::systemFont(false), &eng::systemFont(true));
      return cv.finish();
    });
}

}  // namespace art
