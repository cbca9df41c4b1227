/*
 * Draws shapes and captions onto a pixel canvas and exports the result as an image. A shape is a
 * function giving the signed distance from a point to its edge, negative inside; Canvas::paint
 * samples it at pixel centres, turns it into coverage and blends a colour by that amount. Captions
 * take their coverage from glyph bitmaps instead, but end in the same blend. Callers work in units
 * with y running down, and pixels per unit convert them. The banner, button and icon functions
 * stack these calls from back to front, so their order decides what covers what.
 */
#include "art/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace art {

void Canvas::paint(const std::function<float(vec2)>& dist, const std::function<vec4(vec2)>& colour, vec4 box) {
  // The box only limits which pixels are tried, so it must enclose the whole shape. The margins
  // leave room for the soft edge and for truncation, and the end is exclusive: a right edge at
  // pixel 100.4 gives x1 = 103, so 102 is the last column.
  int x0 = std::max(0, static_cast<int>(box.x * k_.x) - 2), y0 = std::max(0, static_cast<int>(box.y * k_.y) - 2);
  int x1 = std::min(pw_, static_cast<int>(box.z * k_.x) + 3), y1 = std::min(ph_, static_cast<int>(box.w * k_.y) + 3);
  // A distance in units is this many pixels (the two ways differ by under a pixel's rounding).
  const float pixels = (k_.x + k_.y) * 0.5f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      vec2 p((x + 0.5f) / k_.x, (y + 0.5f) / k_.y);
      // The edge is one pixel wide: a centre exactly on the outline gets 0.5, half a pixel inside
      // gets 1 and half a pixel outside gets 0.
      float cov = std::clamp(0.5f - dist(p) * pixels, 0.0f, 1.0f);
      if (cov <= 0) continue;
      blend(x, y, colour(p), cov);
    }
}

void Canvas::paint(const std::function<float(vec2)>& dist, vec4 c, vec4 box) {
  paint(
      dist, [c](vec2) { return c; }, box);
}

eng::PictureImage Canvas::finish() const {
  eng::PictureImage img;
  img.width = pw_, img.height = ph_;
  img.rgba.resize(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    unsigned a = px_[i + 3];
    // Colour is held multiplied by alpha, so it is divided back out here, with a / 2 added to
    // round to nearest. A stored 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Zero alpha
    // gives black rather than a division by zero, and the cap stops a channel slightly above its
    // alpha from wrapping.
    for (int k = 0; k < 3; ++k)
      img.rgba[i + k] = a ? static_cast<uint8_t>(std::min(255u, (px_[i + k] * 255u + a / 2) / a)) : 0;
    img.rgba[i + 3] = static_cast<uint8_t>(a);
  }
  return img;
}

// --- distances

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// half is the full half size with the rounded corners included, so r should not exceed its smaller
// side. The first term measures outside the inner, shrunken box, the second inside it, and taking
// off r pushes the edge back out.
float roundRect(vec2 p, vec2 c, vec2 half, float r) {
  vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
  vec2 pa = p - a, ba = b - a;
  // Clamping h keeps the nearest point between the ends, which gives round caps. a and b must
  // differ, or this divides zero by zero.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Needs at least one point, and no two neighbouring points may coincide. Squared distances are
// compared so that only one square root is taken, at the end.
float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Each edge that a horizontal ray from p crosses flips the sign, so an odd number of crossings
    // means inside. Either winding order works, as do concave outlines.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ellipse(vec2 p, vec2 c, vec2 r) {
  vec2 q = (p - c) / r;
  // Exact only for a circle. With radii 20 and 10, a point 10 beyond the long end gives 0.5 * 10 =
  // 5, so edges are softer along the longer axis.
  return (glm::length(q) - 1) * std::min(r.x, r.y);
}

float leaf(vec2 p, vec2 a, vec2 b, float w) {
  vec2 m = (a + b) * 0.5f, along = b - a;
  float half = glm::length(along) / 2;
  vec2 n = vec2(-along.y, along.x) / (2 * half);
  // The two circles through a and b whose lens is w wide.
  float R = (half * half + (w / 2) * (w / 2)) / w;
  float off = R - w / 2;
  return std::max(circle(p, m + n * off, R), circle(p, m - n * off, R));
}

// A positive angle turns +x towards +y, which is clockwise on screen. Turning the sample point
// inside a distance function shows the shape turned the other way.
vec2 turn(vec2 p, vec2 c, float a) {
  vec2 d = p - c;
  return c + vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

vec4 boundsOf(const std::vector<vec2>& v, float grow) {
  vec2 lo(1e9f), hi(-1e9f);
  for (vec2 p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return {lo.x - grow, lo.y - grow, hi.x + grow, hi.y + grow};
}

std::vector<vec2> heartShape(vec2 c, float size) {
  std::vector<vec2> v;
  for (int i = 0; i < 96; ++i) {
    // The curve is 32 wide before scaling, so size 34 gives a heart 32 units across. y is negated
    // because the formula points up.
    float t = 2 * kPi * i / 96;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back(c + vec2(x, -y) * (size / 34.0f));
  }
  return v;
}

std::vector<vec2> starShape(vec2 c, float outer, float inner, float turn) {
  std::vector<vec2> v;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and steps 36 degrees, with even points on the outer radius and odd ones
    // on the inner.
    float a = -kPi / 2 + turn + i * kPi / 5;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

vec4 mixc(vec4 a, vec4 b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

std::function<vec4(vec2)> vgrad(vec4 top, vec4 bottom, float y0, float y1) {
  // Captures by value, so the returned function can outlive this call. Beyond y0 and y1 the end
  // colours hold, through the clamp in mixc; the two must differ.
  return [=](vec2 p) { return mixc(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// --- captions

namespace {

// One line of codepoints with its baseline at baseline, centred on cx (units); the glyphs are
// rasterised at the canvas's pixels.
void drawLine(Canvas& cv, const eng::Font* f, const std::vector<uint32_t>& cps, float cx, float baseline, float px,
              const std::function<vec4(vec2)>& colour, vec4 outline, float outlineWidth) {
  const vec2 k = cv.pixelsPerUnit();
  const float pixels = (k.x + k.y) * 0.5f;
  cx *= k.x, baseline *= k.y, px *= pixels, outlineWidth *= pixels;
  float w = f->width(cps, px);
  // Room on every side for the outline's reach plus its soft edge.
  int pad = static_cast<int>(std::ceil(outlineWidth)) + 2;
  int bw = static_cast<int>(std::ceil(w)) + 2 * pad, bh = static_cast<int>(std::ceil(px * 1.6f)) + 2 * pad;
  float originX = cx - w / 2 - pad, originY = baseline - px * 1.15f - pad;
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
        // Taking the larger coverage keeps overlapping neighbours from adding up past full
        // strength.
        d = std::max(d, bmp[static_cast<size_t>(y) * gw + x] / 255.0f);
      }
    pen += f->advance(cps[i], px) + (i + 1 < cps.size() ? f->kern(cps[i], cps[i + 1], px) : 0);
  }
  auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= bw || y >= bh ? 0.0f : cov[static_cast<size_t>(y) * bw + x];
  };
  int r = static_cast<int>(std::ceil(outlineWidth));
  // The outline is the coverage spread over a soft disc. Its weights are worked out once, and
  // a count of covered pixels (a summed-area table) skips the disc where nothing is near; the
  // spread stops at full strength. The result is the same as taking every tap.
  int side = 2 * r + 1;
  std::vector<float> fall(static_cast<size_t>(side) * side);
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      fall[static_cast<size_t>(dy + r) * side + dx + r] =
          std::clamp(outlineWidth + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
  // The extra first row and column stay zero, so the sums need no special case at the top and left
  // edges.
  std::vector<int> covered(static_cast<size_t>(bw + 1) * (bh + 1), 0);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      covered[static_cast<size_t>(y + 1) * (bw + 1) + x + 1] =
          (cov[static_cast<size_t>(y) * bw + x] > 0) + covered[static_cast<size_t>(y) * (bw + 1) + x + 1] +
          covered[static_cast<size_t>(y + 1) * (bw + 1) + x] - covered[static_cast<size_t>(y) * (bw + 1) + x];
  auto anyNear = [&](int x, int y) {
    int x0 = std::max(0, x - r), y0 = std::max(0, y - r), x1 = std::min(bw, x + r + 1), y1 = std::min(bh, y + r + 1);
    if (x0 >= x1 || y0 >= y1) return false;
    auto c = [&](int X, int Y) { return covered[static_cast<size_t>(Y) * (bw + 1) + X]; };
    // Counts a square, which is wider than the disc, so it may say yes where the outline still
    // comes to zero, but never no where a tap would count.
    return c(x1, y1) - c(x0, y1) - c(x1, y0) + c(x0, y0) > 0;
  };
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      int X = static_cast<int>(originX) + x, Y = static_cast<int>(originY) + y;
      if (X < 0 || Y < 0 || X >= cv.pw() || Y >= cv.ph()) continue;
      if (outlineWidth > 0 && anyNear(x, y)) {
        float o = 0;
        for (int dy = -r; dy <= r && o < 1; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            float w = fall[static_cast<size_t>(dy + r) * side + dx + r];
            // Coverage is at most 1, so a tap weighing no more than o cannot raise it and the
            // lookup is skipped.
            if (w > o) o = std::max(o, at(x + dx, y + dy) * w);
          }
        if (o > 0) cv.blend(X, Y, outline, o);
      }
      // Drawn after the outline at the same pixel, so the letter lies over its own outline.
      if (float c = at(x, y); c > 0) cv.blend(X, Y, colour(vec2((X + 0.5f) / k.x, (Y + 0.5f) / k.y)), c);
    }
}

}  // namespace

void caption(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px, vec4 colour, vec4 outline,
             float outlineWidth, float maxWidth) {
  caption(
      cv, f, text, c, px, [colour](vec2) { return colour; }, outline, outlineWidth, maxWidth);
}

void caption(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px,
             const std::function<vec4(vec2)>& colour, vec4 outline, float outlineWidth, float maxWidth) {
  if (!f || !f->loaded()) return;
  auto cps = eng::decodeUtf8(text);
  float w = f->width(cps, px);
  // Shrinks the text in proportion: 300 wide at size 30 with a limit of 200 becomes size 20. The
  // outline keeps its width.
  if (w > maxWidth) px *= maxWidth / w;
  // Cap height is about 0.73 em in DejaVu: centre the capitals, not the whole line box.
  drawLine(cv, f, cps, c.x, c.y + 0.365f * px, px, colour, outline, outlineWidth);
}

int captionLines(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px, float maxWidth,
                 float lineGap, vec4 colour, vec4 outline, float outlineWidth) {
  if (!f || !f->loaded()) return 0;
  auto lines = eng::wrapLines(*f, eng::decodeUtf8(text), px, maxWidth);
  float step = px * lineGap;
  // The block's middle runs from the first line's capitals to the last line's.
  float first = c.y - step * (static_cast<float>(lines.size()) - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = f->width(lines[i], px);
    // A single word longer than the line is shrunk rather than cut.
    float lpx = w > maxWidth ? px * maxWidth / w : px;
    // The step stays that of the full size, so a shrunken line does not disturb the spacing.
    drawLine(
        cv, f, lines[i], c.x, first + step * static_cast<float>(i) + 0.365f * lpx, lpx,
        [colour](vec2) { return colour; }, outline, outlineWidth);
  }
  return static_cast<int>(lines.size());
}

// --- the game's looks

void banner(Canvas& cv, const eng::Font* bold, const std::string& text, vec4 top, vec4 bottom, vec4 tail) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  // Ribbon tails behind the band, folded under it.
  std::vector<vec2> left = {{10, H * 0.35f}, {150, H * 0.35f}, {150, H * 0.92f}, {10, H * 0.92f}, {70, H * 0.635f}};
  std::vector<vec2> right;
  for (vec2 p : left) right.push_back({W - p.x, p.y});
  cv.paint([&](vec2 p) { return polygon(p, left); }, tail * vec4(0.8f, 0.8f, 0.8f, 1), boundsOf(left, 2));
  cv.paint([&](vec2 p) { return polygon(p, right); }, tail * vec4(0.8f, 0.8f, 0.8f, 1), boundsOf(right, 2));
  vec2 c(W / 2, H * 0.45f), half(W / 2 - 110, H * 0.36f);
  // Taking 7 off the distance grows the band by 7 for the ink edge; the box is grown by 8 to hold
  // it.
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 26) - 7; }, kInk, boxAround(c, half, 8));
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 26); }, vgrad(top, bottom, c.y - half.y, c.y + half.y),
           boxAround(c, half));
  vec2 shineC = c + vec2(0, -half.y * 0.55f), shineHalf(half.x - 20, half.y * 0.25f);
  cv.paint([&](vec2 p) { return roundRect(p, shineC, shineHalf, 18); }, vec4(1, 1, 1, 0.22f),
           boxAround(shineC, shineHalf));
  caption(cv, bold, text, c, H * 0.46f, vec4(1, 1, 1, 1), kInk, 7, half.x * 1.8f);
}

void restartIcon(Canvas& cv, vec2 c, float r) {
  vec4 box = boxAround(c, vec2(r * 1.6f));
  cv.paint(
      [&](vec2 p) {
        vec2 q = p - c;
        float ring = std::abs(glm::length(q) - r) - r * 0.1875f;
        float a = std::atan2(q.y, q.x);
        // With y down, straight up is about -1.57, so this opens a gap at the top of the ring,
        // where the arrowhead goes.
        return a > -1.9f && a < -0.9f ? std::max(ring, kOutside) : ring;
      },
      vec4(1, 1, 1, 1), box);
  std::vector<vec2> head = {c + vec2(r * 0.25f, -r * 1.45f), c + vec2(r * 0.25f, -r * 0.45f),
                            c + vec2(-r * 0.55f, -r * 0.95f)};
  cv.paint([&](vec2 p) { return polygon(p, head); }, vec4(1, 1, 1, 1), boundsOf(head, 2));
}

void playIcon(Canvas& cv, vec2 c, float r) {
  std::vector<vec2> tri = {c + vec2(-r * 0.7f, -r), c + vec2(r, 0), c + vec2(-r * 0.7f, r)};
  // Taking off 3 grows the triangle and rounds its corners, hence the wider margin of 5 in the
  // box.
  cv.paint([&](vec2 p) { return polygon(p, tri) - 3; }, vec4(1, 1, 1, 1), boundsOf(tri, 5));
}

void button(Canvas& cv, const eng::Font* bold, const std::string& text, vec4 top, vec4 bottom, const Icon& icon) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2), half(W / 2 - 10, H / 2 - 10);
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 5), half, H * 0.3f); }, vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return roundRect(p, c, half, H * 0.3f); }, vec4(1, 1, 1, 1));
  // Both the half size and the corner radius drop by 7, which leaves an even white rim round the
  // corners too.
  cv.paint([&](vec2 p) { return roundRect(p, c, half - vec2(7), H * 0.3f - 7); }, vgrad(top, bottom, 10, H - 10));
  cv.paint([&](vec2 p) { return roundRect(p, c - vec2(0, H * 0.2f), vec2(half.x - 30, H * 0.14f), H * 0.12f); },
           vec4(1, 1, 1, 0.25f));
  icon(cv, vec2(H * 0.62f, c.y), H * 0.24f);
  // The shift and the width limit go together: the text stays between 1.01 H and W - 0.29 H, to
  // the right of the icon, whose centre is at 0.62 H with radius 0.24 H.
  caption(cv, bold, text, c + vec2(H * 0.36f, 0), H * 0.36f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 0.45f), 3, W - H * 1.3f);
}

}  // namespace art
