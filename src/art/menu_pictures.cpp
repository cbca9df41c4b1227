/*
 * Paints the menu's pictures in code and hands them to the assets as named recipes. The table in
 * registerMenuPictures pairs a name and a size in units with a painter; given a scale, the closure
 * made for it sets up a Canvas, fetches the two system fonts, runs the painter and returns the
 * finished image. Painters build from back to front, usually shadow, ink, face and then
 * highlights, because later paint covers earlier. They keep no state between calls. Several use
 * coordinates fitted to the size in the table, so the two have to change together.
 */
#include "art/menu_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

using eng::Font;

namespace {

const vec4 kWhite(1, 1, 1, 1);

// --- the studio's logo: "CUIA", a gourd bowl of açaí, the way Belém serves it

void cuiaEmblem(Canvas& cv, vec2 c, float r) {
  // Leaves room for the ink disc, which reaches r + 8. The vec4 added for the shadow moves only
  // the box's bottom edge, by 10 more.
  vec4 box = boxAround(c, vec2(r), 10);
  cv.paint([&](vec2 p) { return circle(p, c + vec2(0, 8), r); }, vec4(0, 0, 0, 0.3f), box + vec4(0, 0, 0, 10));
  cv.paint([&](vec2 p) { return circle(p, c, r + 8); }, kInk, box);
  cv.paint([&](vec2 p) { return circle(p, c, r); },
           vgrad({1.0f, 0.86f, 0.36f, 1}, {0.98f, 0.42f, 0.22f, 1}, c.y - r, c.y + r), box);
  // A ring of light inside the rim, like a glazed badge.
  cv.paint([&](vec2 p) { return std::abs(circle(p, c, r - 16)) - 3; }, vec4(1, 1, 1, 0.35f), box);
  // The drawing's measures are for a radius of 200, where s is 1. Ink widths such as 5 and 6, and
  // the rim's 8, are not multiplied by it and keep their thickness at any radius.
  float s = r / 200;
  // Two leaves behind the bowl.
  vec2 stem = c + vec2(40, -30) * s;
  // Held as std::function because two lambdas have two types, and the loop below needs pointers of
  // one type to take both in turn.
  std::function<float(vec2)> leafA = [&](vec2 p) { return leaf(p, stem, stem + vec2(120, -110) * s, 58 * s); };
  std::function<float(vec2)> leafB = [&](vec2 p) { return leaf(p, stem, stem + vec2(-20, -150) * s, 50 * s); };
  for (auto* l : {&leafA, &leafB}) {
    cv.paint([&](vec2 p) { return (*l)(p)-5; }, kInk, box);
    cv.paint(*l, vgrad({0.45f, 0.85f, 0.30f, 1}, {0.10f, 0.50f, 0.20f, 1}, c.y - r, c.y), box);
  }
  cv.paint([&](vec2 p) { return segment(p, stem, stem + vec2(100, -92) * s, 2.5f * s); }, vec4(0.05f, 0.35f, 0.12f, 1),
           box);
  cv.paint([&](vec2 p) { return segment(p, stem, stem + vec2(-16, -124) * s, 2.5f * s); }, vec4(0.05f, 0.35f, 0.12f, 1),
           box);
  // The wooden spoon stuck in the açaí.
  vec2 s0 = c + vec2(-30, 10) * s, s1 = c + vec2(-96, -118) * s;
  // Painted before the açaí, which then covers the lower end at s0 and makes the spoon look stuck
  // in.
  cv.paint([&](vec2 p) { return segment(p, s0, s1, 12 * s) - 5; }, kInk, box);
  cv.paint([&](vec2 p) { return segment(p, s0, s1, 12 * s); },
           [&](vec2 p) {
             // Distance from the spoon's centre line along its unit normal, divided by the half
             // width: -1 at the right edge, 1 at the left. The mix maps that to 0 to 1, light wood
             // to dark.
             float across = glm::dot(p - s0, glm::normalize(vec2(s1.y - s0.y, s0.x - s1.x))) / (12 * s);
             return mixc({0.95f, 0.72f, 0.42f, 1}, {0.70f, 0.42f, 0.20f, 1}, 0.5f + 0.5f * across);
           },
           box);
  // The açaí heaped in the bowl, its berries catching the light.
  vec2 rimC = c + vec2(0, 30) * s;
  vec2 bowlR = vec2(150, 120) * s;
  // The upper half of an ellipse: the second term cuts off what is below the rim. At 142 wide it
  // fits inside the bowl's 150, both counted from the middle.
  auto heap = [&](vec2 p) { return std::max(ellipse(p, rimC, vec2(142, 62) * s), p.y - rimC.y); };
  cv.paint([&](vec2 p) { return heap(p) - 5; }, kInk, box);
  cv.paint(heap, vgrad({0.55f, 0.20f, 0.55f, 1}, {0.28f, 0.05f, 0.30f, 1}, rimC.y - 62 * s, rimC.y), box);
  for (int i = 0; i < 9; ++i) {
    // Nine berries 25 apart from -100 to 100, on an arch: with s = 1 the first is 26.6 above the
    // rim, the fourth 39.8 and the last 16.7.
    vec2 b = rimC + vec2(-100 + 25 * i, -18 - 22 * std::sin(0.35f * i + 0.4f)) * s;
    cv.paint([&](vec2 p) { return circle(p, b, 5 * s); }, vec4(1, 0.8f, 1, 0.45f), boxAround(b, vec2(6 * s)));
  }
  // The bowl: the lower half of an ellipse, dark red-brown with a painted zigzag band.
  auto bowl = [&](vec2 p) { return std::max(ellipse(p, rimC, bowlR), rimC.y - p.y); };
  // Goes over the heap, so the ink along the rim hides the heap's flat cut.
  cv.paint([&](vec2 p) { return bowl(p) - 6; }, kInk, box);
  cv.paint(bowl, vgrad({0.62f, 0.22f, 0.12f, 1}, {0.30f, 0.08f, 0.05f, 1}, rimC.y, rimC.y + bowlR.y), box);
  cv.paint(
      [&](vec2 p) {
        float band = std::abs(p.y - (rimC.y + 42 * s)) - 7 * s;
        // A triangle wave with a period of 36, running from 18 down to 0 and back. The 4000 keeps
        // fmod's argument positive left of the centre, where the remainder would otherwise be
        // negative. Less 9, it swings the zigzag's centre line between 53 and 71 below the rim at
        // s = 1.
        float zig = std::abs(std::fmod(p.x - c.x + 4000 * s, 36 * s) - 18 * s);
        float zz = std::abs(p.y - (rimC.y + 62 * s + (zig - 9 * s))) - 4 * s;
        return std::max(std::min(band, zz), bowl(p) + 6 * s);
      },
      vec4(1.0f, 0.80f, 0.25f, 1), box);
  cv.paint([&](vec2 p) { return std::max(ellipse(p, rimC + vec2(-108, 24) * s, vec2(12, 30) * s), bowl(p) + 8 * s); },
           vec4(1, 1, 1, 0.22f), box);
}

// Positions are laid out for a canvas of 1024 x 512: the emblem fills the left, and the words
// share a centre at x 720, where a limit of 490 keeps the name between 475 and 965.
void studioLogo(Canvas& cv, const Font* bold) {
  float H = static_cast<float>(cv.h());
  cuiaEmblem(cv, {250, H / 2}, 200);
  vec2 name(720, 280);
  caption(cv, bold, "ESTÚDIO", {720, 115}, 68, kWhite, kInk, 6, 470);
  caption(cv, bold, "CUIA", name + vec2(6, 9), 190, vec4(0, 0, 0, 0.35f), vec4(0, 0, 0, 0.35f), 10, 490);
  caption(cv, bold, "CUIA", name, 190, vgrad({1.0f, 0.90f, 0.35f, 1}, {0.98f, 0.45f, 0.15f, 1}, 200, 360), kInk, 10,
          490);
  // A wavy line under the name: the river.
  cv.paint(
      [&](vec2 p) {
        // The distance is taken straight up and down rather than across the curve. The wave's
        // slope is at most 9 / 30 = 0.3, so the line's thickness hardly varies.
        float y = 420 + 9 * std::sin((p.x - 500) / 30);
        return std::max(std::abs(p.y - y) - 6, std::abs(p.x - 720) - 230);
      },
      kInk, {480, 400, 960, 440});
  cv.paint(
      [&](vec2 p) {
        float y = 420 + 9 * std::sin((p.x - 500) / 30);
        return std::max(std::abs(p.y - y) - 3, std::abs(p.x - 720) - 227);
      },
      vec4(0.35f, 0.80f, 1.0f, 1), {480, 400, 960, 440});
}

// --- buttons and switches

// A round button: shadow, white rim, gradient face and a shine; its icon goes on top.
void roundButton(Canvas& cv, vec4 top, vec4 bottom) {
  // Sized from the width alone, for a square canvas: 128 gives a centre of (64, 61), a radius of
  // 55 and a rim of 7. The centre is 3 high to leave room for the shadow; switchIcon and
  // pauseButton repeat it to place their icons, so the three must agree.
  float W = static_cast<float>(cv.w());
  vec2 c(W / 2, W / 2 - 3);
  float r = W / 2 - 9, rim = W * 0.055f;
  cv.paint([&](vec2 p) { return circle(p, c + vec2(0, 4), r); }, vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return circle(p, c, r); }, kWhite);
  cv.paint([&](vec2 p) { return circle(p, c, r - rim); }, vgrad(top, bottom, c.y - r, c.y + r));
  cv.paint([&](vec2 p) { return ellipse(p, c - vec2(0, r * 0.45f), vec2(r * 0.6f, r * 0.3f)); }, vec4(1, 1, 1, 0.25f));
}

void speakerIcon(Canvas& cv, vec2 c, float r, bool waves) {
  // With waves the body moves further left, 0.28 r against 0.1 r, to balance the rings, whose
  // outer edge reaches 0.8 r to the right of c.
  vec2 o = c + vec2(waves ? -r * 0.28f : -r * 0.1f, 0);
  std::vector<vec2> body = {o + vec2(-0.55f, -0.22f) * r, o + vec2(-0.2f, -0.22f) * r, o + vec2(0.18f, -0.58f) * r,
                            o + vec2(0.18f, 0.58f) * r,   o + vec2(-0.2f, 0.22f) * r,  o + vec2(-0.55f, 0.22f) * r};
  cv.paint([&](vec2 p) { return polygon(p, body) - r * 0.06f; }, kWhite, boundsOf(body, r * 0.1f));
  if (!waves) return;
  for (float R : {0.45f * r, 0.78f * r}) {
    vec2 wc = o + vec2(0.22f * r, 0);
    cv.paint(
        [&](vec2 p) {
          vec2 q = p - wc;
          float ring = std::abs(glm::length(q) - R) - r * 0.08f;
          // Keeps 0.85 radians either side of straight right. Times R, the angle becomes a length
          // along the ring, so these cuts are antialiased in units like the ring's other edges.
          return std::max(ring, (std::abs(std::atan2(q.y, q.x)) - 0.85f) * R);
        },
        kWhite, boxAround(wc, vec2(R + r * 0.1f)));
  }
}

// Two beamed quavers.
void noteIcon(Canvas& cv, vec2 c, float r) {
  vec2 h1 = c + vec2(-0.38f, 0.42f) * r, h2 = c + vec2(0.42f, 0.28f) * r;
  float stemW = r * 0.08f;
  // Both stems rise 0.95 r. The right head sits 0.14 r higher than the left, so the beam drawn
  // between the stem tops slants up to the right.
  vec2 t1 = h1 + vec2(0.2f * r, -0.95f * r), t2 = h2 + vec2(0.2f * r, -0.95f * r);
  auto head = [&](vec2 p, vec2 h) { return ellipse(turn(p, h, 0.45f), h, vec2(0.27f, 0.19f) * r); };
  std::vector<vec2> beam = {t1 + vec2(-stemW, 0), t2 + vec2(stemW, 0), t2 + vec2(stemW, 0.26f * r),
                            t1 + vec2(-stemW, 0.26f * r)};
  auto note = [&](vec2 p) {
    float d = std::min(head(p, h1), head(p, h2));
    d = std::min(d, segment(p, h1 + vec2(0.2f * r, 0), t1, stemW));
    d = std::min(d, segment(p, h2 + vec2(0.2f * r, 0), t2, stemW));
    return std::min(d, polygon(p, beam));
  };
  cv.paint(note, kWhite, boxAround(c, vec2(r * 1.2f)));
}

// A red bar across the icon, rimmed in white so it reads on any face.
void crossOut(Canvas& cv, vec2 c, float r) {
  // The white stroke is 0.07 r wider on each side than the red, which makes the rim. Its ends
  // reach 0.72 r + 0.17 r = 0.89 r, inside the box.
  vec2 a = c + vec2(-0.72f, -0.72f) * r, b = c + vec2(0.72f, 0.72f) * r;
  vec4 box = boxAround(c, vec2(r));
  cv.paint([&](vec2 p) { return segment(p, a, b, r * 0.17f); }, kWhite, box);
  cv.paint([&](vec2 p) { return segment(p, a, b, r * 0.1f); }, vec4(0.92f, 0.12f, 0.15f, 1), box);
}

enum class Switch { Sound, Music };

// Off differs from on by a grey face, the bar across and, for sound, the missing waves; the notes
// are drawn alike in both states. The face goes down first, then the icon, then the bar, which has
// to cover the icon.
void switchIcon(Canvas& cv, Switch what, bool on) {
  float W = static_cast<float>(cv.w());
  if (on) {
    roundButton(cv, {0.40f, 0.80f, 1.0f, 1}, {0.15f, 0.42f, 0.85f, 1});
  } else {
    roundButton(cv, {0.62f, 0.62f, 0.70f, 1}, {0.36f, 0.36f, 0.45f, 1});
  }
  vec2 c(W / 2, W / 2 - 3);
  float r = W * 0.3f;
  if (what == Switch::Sound) {
    speakerIcon(cv, c, r, on);
  } else {
    noteIcon(cv, c, r);
  }
  if (!on) crossOut(cv, c, r);
}

void pauseButton(Canvas& cv) {
  float W = static_cast<float>(cv.w());
  roundButton(cv, {1.0f, 0.72f, 0.25f, 1}, {0.92f, 0.38f, 0.10f, 1});
  vec2 c(W / 2, W / 2 - 3);
  for (float dx : {-W * 0.1f, W * 0.1f}) {
    vec2 bc = c + vec2(dx, 0), half(W * 0.055f, W * 0.19f);
    cv.paint([&](vec2 p) { return roundRect(p, bc, half, W * 0.03f); }, kWhite, boxAround(bc, half));
  }
}

// A person: a head and shoulders; with hair, long hair falling to the shoulders and a bow.
void personIcon(Canvas& cv, vec2 c, float r, vec4 colour, bool hair) {
  vec2 head = c + vec2(0, -0.32f * r);
  vec4 box = boxAround(c, vec2(r * 1.2f));
  auto shoulders = [&](vec2 p) {
    // Cut flat at 0.8 r. The ellipse's top stands 0.16 r below c and the head ends at 0.04 r, so
    // the two stay apart by a gap of 0.12 r.
    return std::max(ellipse(p, c + vec2(0, 0.78f * r), vec2(0.78f, 0.62f) * r), p.y - (c.y + 0.8f * r));
  };
  cv.paint(
      [&](vec2 p) {
        float d = std::min(circle(p, head, 0.36f * r), shoulders(p));
        if (hair) {
          // The hair ends 0.18 r below c, just past the shoulders' top at 0.16 r, and so closes
          // the gap between head and shoulders.
          float fall =
              std::max(ellipse(p, head + vec2(0, 0.12f * r), vec2(0.5f, 0.56f) * r), p.y - (head.y + 0.5f * r));
          d = std::min(d, fall);
        }
        return d;
      },
      colour, box);
  if (hair) {
    vec2 bow = head + vec2(0.3f * r, -0.34f * r);
    // The corners are taken diagonally so that the outline crosses itself at bow, making two
    // triangles that meet at the knot.
    std::vector<vec2> wings = {bow + vec2(-0.3f, -0.16f) * r, bow + vec2(0.3f, 0.16f) * r, bow + vec2(0.3f, -0.16f) * r,
                               bow + vec2(-0.3f, 0.16f) * r};
    cv.paint([&](vec2 p) { return std::min(polygon(p, wings), circle(p, bow, 0.09f * r)) - 0.06f * r; }, kWhite,
             boundsOf(wings, r * 0.2f));
    cv.paint([&](vec2 p) { return std::min(polygon(p, wings), circle(p, bow, 0.09f * r)); },
             vec4(1.0f, 0.85f, 0.25f, 1), boundsOf(wings, r * 0.2f));
  }
}

void houseIcon(Canvas& cv, vec2 c, float r, vec4 colour) {
  std::vector<vec2> house = {c + vec2(0, -0.78f) * r,     c + vec2(0.78f, -0.05f) * r, c + vec2(0.56f, -0.05f) * r,
                             c + vec2(0.56f, 0.62f) * r,  c + vec2(-0.56f, 0.62f) * r, c + vec2(-0.56f, -0.05f) * r,
                             c + vec2(-0.78f, -0.05f) * r};
  vec2 door = c + vec2(0, 0.34f * r), doorHalf = vec2(0.17f, 0.3f) * r;
  // The negated door distance cuts a hole, so the doorway shows whatever was painted beneath the
  // house, not a colour of its own.
  cv.paint([&](vec2 p) { return std::max(polygon(p, house) - 0.04f * r, -roundRect(p, door, doorHalf, 0.1f * r)); },
           colour, boundsOf(house, r * 0.1f));
}

void leftArrowIcon(Canvas& cv, vec2 c, float r) {
  std::vector<vec2> a = {{0.9f, -0.32f}, {0.05f, -0.32f}, {0.05f, -0.8f}, {-0.95f, 0},
                         {0.05f, 0.8f},  {0.05f, 0.32f},  {0.9f, 0.32f}};
  for (vec2& p : a) p = c + p * r;
  cv.paint([&](vec2 p) { return polygon(p, a) - 2; }, kWhite, boundsOf(a, 4));
}

// A small pill for a link out of the game: a white disc with the icon on the left, the caption.
void linkButton(Canvas& cv, const Font* bold, const std::string& text, vec4 top, vec4 bottom,
                const std::function<void(Canvas&, vec2, float, vec4)>& icon) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2 - 2), half(W / 2 - 8, H / 2 - 9);
  // A corner radius of half the height makes the ends full half circles.
  float round = half.y;
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 4), half, round); }, vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return roundRect(p, c, half, round); }, kWhite);
  cv.paint([&](vec2 p) { return roundRect(p, c, half - vec2(5), round - 5); },
           vgrad(top, bottom, c.y - half.y, c.y + half.y));
  cv.paint([&](vec2 p) { return roundRect(p, c - vec2(0, H * 0.2f), vec2(half.x - 24, H * 0.12f), H * 0.12f); },
           vec4(1, 1, 1, 0.25f));
  // Centres the disc in the pill's round left end. On 256 x 96 that is x 47 with a radius of 28,
  // and the caption gets the space from 83 to 234, so a text wider than 151 is made smaller.
  vec2 ic(8 + 5 + half.y - 5, c.y);
  float ir = half.y - 11;
  cv.paint([&](vec2 p) { return circle(p, ic, ir); }, kWhite, boxAround(ic, vec2(ir)));
  icon(cv, ic, ir * 0.82f, bottom);
  float textLeft = ic.x + ir + 8, textRight = W - 8 - 14;
  caption(cv, bold, text, {(textLeft + textRight) / 2, c.y}, H * 0.34f, kWhite, vec4(0, 0, 0, 0.45f), 3,
          textRight - textLeft);
}

// --- loading: a ring of dots, two bright ones opposite chasing round it

void spinner(Canvas& cv, int frame) {
  float W = static_cast<float>(cv.w());
  vec2 c(W / 2, W / 2);
  // Six frames make a full loop: the heads are 6 of 12 places apart, so frame + 6 merely swaps
  // them and gives the same picture. registerMenuPictures uses frames 0 to 5.
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    // How many places behind the nearer of the two heads this dot is.
    int behind = std::min((frame - i + 2 * n) % n, (frame + n / 2 - i + 2 * n) % n);
    // Brightness falls 1, 0.75, 0.5, 0.25, then 0 for the two dots left before the other head;
    // size and colour follow it.
    float b = behind < 4 ? 1.0f - 0.25f * behind : 0.0f;
    float a = 2 * kPi * i / n - kPi / 2;
    vec2 d = c + vec2(std::cos(a), std::sin(a)) * (W * 0.36f);
    float r = W * (0.04f + 0.028f * b);
    vec4 col = mixc({0.55f, 0.40f, 0.75f, 0.75f}, {1.0f, 0.80f, 0.18f, 1}, b);
    cv.paint([&](vec2 p) { return circle(p, d, r + 4); }, vec4(kInk.r, kInk.g, kInk.b, 0.7f),
             boxAround(d, vec2(r + 5)));
    cv.paint([&](vec2 p) { return circle(p, d, r); }, col, boxAround(d, vec2(r + 1)));
    if (b > 0.5f)
      cv.paint([&](vec2 p) { return circle(p, d + vec2(-r, -r) * 0.35f, r * 0.3f); }, vec4(1, 1, 1, 0.6f),
               boxAround(d, vec2(r)));
  }
  // A mango in the middle, tipped as if on the run.
  vec2 m = c + vec2(0, 4);
  // Turning the sample point by -0.5 shows the fruit turned clockwise by 0.5. The leaf's root
  // below is a real point on the fruit, so it takes the opposite sign to land on the tipped end.
  auto mango = [&](vec2 p) { return ellipse(turn(p, m, -0.5f), m, vec2(W * 0.15f, W * 0.19f)); };
  // Shared by the leaf, whose tip is the farthest part: 59 units right of m on a 256 canvas, 63
  // with its ink, against the 64 allowed here.
  vec4 box = boxAround(m, vec2(W * 0.25f));
  cv.paint([&](vec2 p) { return mango(p) - 5; }, kInk, box);
  cv.paint(
      mango,
      [&](vec2 p) {
        float t = glm::dot(p - m, glm::normalize(vec2(1, 0.6f))) / (W * 0.19f);
        return mixc({1.0f, 0.85f, 0.20f, 1}, {0.92f, 0.28f, 0.12f, 1}, 0.5f + 0.6f * t);
      },
      box);
  cv.paint([&](vec2 p) { return ellipse(p, m + vec2(-W * 0.05f, -W * 0.06f), vec2(W * 0.03f, W * 0.05f)); },
           vec4(1, 1, 1, 0.55f), box);
  vec2 top = turn(m + vec2(0, -W * 0.19f), m, 0.5f);
  auto lf = [&](vec2 p) { return leaf(p, top, top + vec2(W * 0.14f, -W * 0.06f), W * 0.06f); };
  cv.paint([&](vec2 p) { return lf(p) - 4; }, kInk, box);
  cv.paint(lf, vec4(0.25f, 0.70f, 0.25f, 1), box);
}

// --- title and slogan

// Letters set one by one, bobbing up and down in turns of colour: the title's lively line.
void bouncyLine(Canvas& cv, const Font* bold, const std::string& text, vec2 c, float px, float maxWidth, int seed) {
  // Without a loaded font there are no widths to set the letters by, so the line is left
  // unpainted.
  if (!bold || !bold->loaded()) return;
  auto cps = eng::decodeUtf8(text);
  float w = bold->width(cps, px);
  if (w > maxWidth) px *= maxWidth / w, w = maxWidth;
  const vec4 hues[][2] = {{{1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.65f, 0.05f, 1}},
                          {{1.0f, 0.70f, 0.55f, 1}, {0.95f, 0.25f, 0.25f, 1}},
                          {{0.75f, 1.0f, 0.45f, 1}, {0.20f, 0.72f, 0.20f, 1}},
                          {{0.60f, 0.95f, 1.0f, 1}, {0.15f, 0.55f, 0.95f, 1}},
                          {{1.0f, 0.70f, 0.95f, 1}, {0.85f, 0.25f, 0.70f, 1}}};
  struct Glyph {
    std::string s;
    vec2 at;
    int hue;
  };
  std::vector<Glyph> glyphs;
  float pen = c.x - w / 2;
  for (size_t i = 0; i < cps.size(); ++i) {
    float adv = bold->advance(cps[i], px);
    if (cps[i] != ' ') {
      std::string s;
      uint32_t cp = cps[i];
      // Back to UTF-8 for caption().
      if (cp < 0x80) {
        s += static_cast<char>(cp);
      } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6)), s += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        s += static_cast<char>(0xE0 | (cp >> 12)), s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
      }
      // At most 7% of px, so 10.5 at 150. The seed shifts both the phase of the bob and the first
      // hue, so the title's two lines start differently.
      float bob = px * 0.07f * std::sin(1.9f * static_cast<float>(i + seed));
      glyphs.push_back({s, {pen + adv / 2, c.y + bob}, static_cast<int>(i + seed) % 5});
    }
    // Kerning needs a following letter, hence the check before reading cps[i + 1] at the end.
    pen += adv + (i + 1 < cps.size() ? bold->kern(cps[i], cps[i + 1], px) : 0);
  }
  // Alpha 0 paints nothing, so a caption with this for its letters lays down its outline alone,
  // and the other way round. That lets the three loops separate shadow, outline and letters.
  const vec4 none(0, 0, 0, 0);
  // Shadows, then every outline, then the letters, so no outline covers a neighbour's face.
  for (const Glyph& g : glyphs)
    caption(cv, bold, g.s, g.at + vec2(px * 0.05f, px * 0.07f), px, none, vec4(0, 0, 0, 0.4f), 10);
  for (const Glyph& g : glyphs) caption(cv, bold, g.s, g.at, px, none, kInk, 10);
  for (const Glyph& g : glyphs) {
    const vec4* h = hues[g.hue];
    caption(cv, bold, g.s, g.at, px, vgrad(h[0], h[1], g.at.y - px * 0.4f, g.at.y + px * 0.4f), none, 0);
  }
}

void title(Canvas& cv, const Font* bold) {
  float W = static_cast<float>(cv.w());
  // Speed lines behind the first word: it runs.
  for (int i = 0; i < 3; ++i) {
    float y = 62.0f + 34 * i, x0 = 70.0f + 30 * (i % 2), x1 = x0 + 150 - 25 * i;
    cv.paint([&](vec2 p) { return segment(p, {x0, y}, {x1, y}, 9); }, kInk, {x0 - 12, y - 12, x1 + 12, y + 12});
    cv.paint([&](vec2 p) { return segment(p, {x0, y}, {x1, y}, 5); }, kWhite, {x0 - 12, y - 12, x1 + 12, y + 12});
  }
  bouncyLine(cv, bold, "CORRE,", {W * 0.57f, 100}, 150, W * 0.6f, 0);
  bouncyLine(cv, bold, "MANO!", {W * 0.41f, 224}, 150, W * 0.6f, 3);
}

void slogan(Canvas& cv, const Font* bold) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2), half(W / 2 - 20, H / 2 - 24);
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 6), half, 30); }, vec4(0, 0, 0, 0.3f));
  // Ink fills the whole panel, not just its edge, so the face's 0.92 alpha lets ink through and
  // not the scene behind.
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 30) - 6; }, kInk);
  cv.paint([&](vec2 p) { return roundRect(p, c, half, 30); },
           vgrad({0.42f, 0.18f, 0.55f, 0.92f}, {0.22f, 0.08f, 0.32f, 0.92f}, c.y - half.y, c.y + half.y));
  caption(cv, bold, "DOZE BAIRROS. QUATRO DOIDOS.", {W / 2, H * 0.36f}, 54, kWhite, kInk, 5, half.x * 2 - 60);
  caption(cv, bold, "UMA COBRA GIGANTE.", {W / 2, H * 0.66f}, 70,
          vgrad({0.85f, 1.0f, 0.40f, 1}, {0.30f, 0.80f, 0.20f, 1}, H * 0.55f, H * 0.78f), kInk, 6, half.x * 2 - 60);
}

// --- level cards

enum class Card { Locked, Open, Stars1, Stars2, Stars3 };

void goldStar(Canvas& cv, vec2 c, float r) {
  auto outer = starShape(c, r, r * 0.45f);
  auto inner = starShape(c, r * 0.78f, r * 0.35f);
  vec4 box = boundsOf(outer, 6);
  cv.paint([&](vec2 p) { return polygon(p, outer) - 4; }, kInk, box);
  cv.paint([&](vec2 p) { return polygon(p, outer); },
           vgrad({1.0f, 0.93f, 0.45f, 1}, {1.0f, 0.62f, 0.05f, 1}, c.y - r, c.y + r), box);
  cv.paint([&](vec2 p) { return polygon(p, inner) + 1; },
           vgrad({1.0f, 0.98f, 0.7f, 1}, {1.0f, 0.75f, 0.15f, 1}, c.y - r, c.y + r), box);
  cv.paint([&](vec2 p) { return segment(p, c + vec2(-0.25f, -0.33f) * r, c + vec2(-0.4f, -0.03f) * r, r * 0.06f); },
           vec4(1, 1, 1, 0.7f), box);
}

void emptyStar(Canvas& cv, vec2 c, float r) {
  auto outer = starShape(c, r, r * 0.45f);
  vec4 box = boundsOf(outer, 6);
  cv.paint([&](vec2 p) { return polygon(p, outer) - 2; }, vec4(0.05f, 0.10f, 0.25f, 0.35f), box);
  // Covers from 4 inside the star's edge to 2 outside, leaving the dark fill to show in the
  // middle.
  cv.paint([&](vec2 p) { return std::abs(polygon(p, outer) + 1) - 3; }, vec4(1, 1, 1, 0.85f), box);
}

void padlock(Canvas& cv, vec2 c, float r) {
  vec2 bodyC = c + vec2(0, 0.3f * r), bodyHalf = vec2(0.75f, 0.55f) * r, ringC = c + vec2(0, -0.2f * r);
  vec4 box = boxAround(c, vec2(r * 1.3f));
  auto shackle = [&](vec2 p) {
    float ring = std::abs(circle(p, ringC, 0.5f * r)) - 0.13f * r;
    // Cut at the middle of the body, which is painted later and hides the ends. The ring's centre
    // lies just under the body's top, so about half a ring shows.
    return std::max(ring, p.y - bodyC.y);
  };
  auto body = [&](vec2 p) { return roundRect(p, bodyC, bodyHalf, 0.18f * r); };
  cv.paint([&](vec2 p) { return std::min(shackle(p), body(p)) - 5; }, kInk, box);
  cv.paint(shackle, vgrad({0.90f, 0.90f, 0.93f, 1}, {0.55f, 0.55f, 0.60f, 1}, ringC.y - r * 0.6f, bodyC.y), box);
  cv.paint(body, vgrad({1.0f, 0.82f, 0.30f, 1}, {0.80f, 0.50f, 0.10f, 1}, bodyC.y - bodyHalf.y, bodyC.y + bodyHalf.y),
           box);
  cv.paint(
      [&](vec2 p) {
        return std::min(circle(p, bodyC + vec2(0, -0.1f * r), 0.13f * r),
                        segment(p, bodyC + vec2(0, -0.1f * r), bodyC + vec2(0, 0.25f * r), 0.06f * r));
      },
      kInk, box);
}

void levelCard(Canvas& cv, Card kind) {
  float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
  vec2 c(W / 2, H / 2 - 3), half(W / 2 - 12, H / 2 - 13);
  // On 320 x 200 the band starts at 127.3 and the card's top is at 10, so mid below is 68.7 and
  // the padlock gets a radius of about 51.6.
  float round = 22, bandTop = H * 2 / 3 - 6;
  bool locked = kind == Card::Locked;
  vec4 top = locked ? vec4(0.68f, 0.68f, 0.72f, 1) : vec4(0.45f, 0.88f, 1.0f, 1);
  vec4 bottom = locked ? vec4(0.46f, 0.46f, 0.52f, 1) : vec4(0.15f, 0.52f, 0.90f, 1);
  vec4 band = locked ? vec4(0.26f, 0.26f, 0.30f, 1) : vec4(0.20f, 0.08f, 0.32f, 1);
  auto card = [&](vec2 p) { return roundRect(p, c, half, round); };
  cv.paint([&](vec2 p) { return roundRect(p, c + vec2(0, 5), half, round); }, vec4(0, 0, 0, 0.35f));
  cv.paint([&](vec2 p) { return card(p) - 6; }, kInk);
  cv.paint(card, vgrad(top, bottom, c.y - half.y, bandTop));
  cv.paint([&](vec2 p) { return std::max(card(p), bandTop - p.y); }, band, {0, bandTop - 2, W, H});
  vec2 shineC = c + vec2(0, -half.y + 16), shineHalf(half.x - 18, 8);
  cv.paint([&](vec2 p) { return roundRect(p, shineC, shineHalf, 8); }, vec4(1, 1, 1, 0.3f),
           boxAround(shineC, shineHalf));
  float mid = (c.y - half.y + bandTop) / 2;
  if (locked) {
    padlock(cv, {W / 2, mid + 8}, (bandTop - (c.y - half.y)) * 0.44f);
    return;
  }
  // Open gives 0 and so three empty stars; Locked has returned above.
  int won = kind == Card::Stars1 ? 1 : kind == Card::Stars2 ? 2 : kind == Card::Stars3 ? 3 : 0;
  for (int i = 0; i < 3; ++i) {
    // The middle star stands a little higher and larger, as on a podium.
    vec2 sc(W / 2 + (i - 1) * W * 0.27f, mid + (i == 1 ? -6.0f : 4.0f));
    // With centres 86.4 apart on a card 320 wide, these radii leave about 4 units between
    // neighbours.
    float r = i == 1 ? 44.0f : 38.0f;
    if (i < won) {
      goldStar(cv, sc, r);
    } else {
      emptyStar(cv, sc, r);
    }
  }
}

}  // namespace

void registerMenuPictures(eng::Assets& a) {
  using Paint = std::function<void(Canvas&, const Font* regular, const Font* bold)>;
  struct Entry {
    std::string name;
    int w, h;
    Paint paint;
  };
  // Names count from 1 and spinner's frames from 0: carregando_1 is frame 0, carregando_6 frame 5.
  auto frame = [](int i) {
    return Entry{"carregando_" + std::to_string(i), 256, 256,
                 [i](Canvas& c, const Font*, const Font*) { spinner(c, i - 1); }};
  };
  // In the order the game shows them.
  const std::vector<Entry> entries = {
      {"logo_estudio", 1024, 512, [](Canvas& c, const Font*, const Font* b) { studioLogo(c, b); }},
      {"logo_apresenta", 1024, 160,
       [](Canvas& c, const Font*, const Font* b) {
         caption(c, b, "apresenta", {c.w() / 2.0f, c.h() / 2.0f - 10}, 96, kWhite, kInk, 6, c.w() - 40.0f);
       }},
      {"aviso_satira", 1280, 720, [](Canvas& c, const Font* r, const Font* b) { menu::satireNotice(c, r, b); }},
      frame(1),
      frame(2),
      frame(3),
      frame(4),
      frame(5),
      frame(6),
      {"carregando_texto", 512, 128,
       [](Canvas& c, const Font*, const Font* b) {
         caption(c, b, "CARREGANDO...", {c.w() / 2.0f, c.h() / 2.0f}, 64, kWhite, kInk, 5, c.w() - 40.0f);
       }},
      {"menu_fundo", 1280, 720, [](Canvas& c, const Font*, const Font*) { menu::menuBackground(c); }},
      {"titulo", 1024, 320, [](Canvas& c, const Font*, const Font* b) { title(c, b); }},
      {"slogan", 1024, 256, [](Canvas& c, const Font*, const Font* b) { slogan(c, b); }},
      {"botao_comecar", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "COMEÇAR", {0.42f, 0.90f, 0.32f, 1}, {0.10f, 0.58f, 0.18f, 1}, playIcon);
       }},
      {"botao_escolher", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         // An Icon takes only a canvas, a centre and a radius, so this lambda supplies the colour
         // and turns the hair off; leftArrowIcon has that shape already and is passed as it
         // stands.
         button(c, b, "ESCOLHER", {0.50f, 0.70f, 1.0f, 1}, {0.28f, 0.28f, 0.85f, 1},
                [](Canvas& cv, vec2 at, float r) { personIcon(cv, at, r * 1.1f, kWhite, false); });
       }},
      {"botao_voltar", 384, 128,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "VOLTAR", {1.0f, 0.55f, 0.60f, 1}, {0.82f, 0.16f, 0.32f, 1}, leftArrowIcon);
       }},
      {"som_ligado", 128, 128, [](Canvas& c, const Font*, const Font*) { switchIcon(c, Switch::Sound, true); }},
      {"som_desligado", 128, 128, [](Canvas& c, const Font*, const Font*) { switchIcon(c, Switch::Sound, false); }},
      {"musica_ligada", 128, 128, [](Canvas& c, const Font*, const Font*) { switchIcon(c, Switch::Music, true); }},
      {"musica_desligada", 128, 128, [](Canvas& c, const Font*, const Font*) { switchIcon(c, Switch::Music, false); }},
      {"botao_autor1", 256, 96,
       [](Canvas& c, const Font*, const Font* b) {
         linkButton(c, b, "CRIADOR", {1.0f, 0.70f, 0.30f, 1}, {0.90f, 0.35f, 0.10f, 1},
                    [](Canvas& cv, vec2 at, float r, vec4 col) { personIcon(cv, at, r, col, false); });
       }},
      {"botao_autor2", 256, 96,
       [](Canvas& c, const Font*, const Font* b) {
         linkButton(c, b, "CRIADORA", {1.0f, 0.55f, 0.80f, 1}, {0.80f, 0.20f, 0.55f, 1},
                    [](Canvas& cv, vec2 at, float r, vec4 col) { personIcon(cv, at, r, col, true); });
       }},
      {"botao_estudio", 256, 96,
       [](Canvas& c, const Font*, const Font* b) {
         linkButton(c, b, "ESTÚDIO", {0.55f, 0.85f, 0.45f, 1}, {0.15f, 0.55f, 0.30f, 1},
                    [](Canvas& cv, vec2 at, float r, vec4 col) { houseIcon(cv, at, r, col); });
       }},
      {"rosto_negao", 256, 256, [](Canvas& c, const Font*, const Font*) { menu::face(c, menu::Runner::Negao); }},
      {"rosto_doida", 256, 256, [](Canvas& c, const Font*, const Font*) { menu::face(c, menu::Runner::Doida); }},
      {"rosto_biba", 256, 256, [](Canvas& c, const Font*, const Font*) { menu::face(c, menu::Runner::Biba); }},
      {"rosto_malaco", 256, 256, [](Canvas& c, const Font*, const Font*) { menu::face(c, menu::Runner::Malaco); }},
      {"selecao_fases_fundo", 1280, 720, [](Canvas& c, const Font*, const Font* b) { menu::levelMap(c, b); }},
      {"fase_bloqueada", 320, 200, [](Canvas& c, const Font*, const Font*) { levelCard(c, Card::Locked); }},
      {"fase_aberta", 320, 200, [](Canvas& c, const Font*, const Font*) { levelCard(c, Card::Open); }},
      {"fase_1estrela", 320, 200, [](Canvas& c, const Font*, const Font*) { levelCard(c, Card::Stars1); }},
      {"fase_2estrelas", 320, 200, [](Canvas& c, const Font*, const Font*) { levelCard(c, Card::Stars2); }},
      {"fase_3estrelas", 320, 200, [](Canvas& c, const Font*, const Font*) { levelCard(c, Card::Stars3); }},
      {"botao_pausa", 128, 128, [](Canvas& c, const Font*, const Font*) { pauseButton(c); }},
      {"pausado", 1024, 256,
       [](Canvas& c, const Font*, const Font* b) {
         banner(c, b, "PAUSADO", {0.50f, 0.78f, 1.0f, 1}, {0.18f, 0.32f, 0.85f, 1}, {0.12f, 0.22f, 0.60f, 1});
       }},
      {"botao_menu", 512, 160,
       [](Canvas& c, const Font*, const Font* b) {
         button(c, b, "MENU", {0.55f, 0.70f, 1.0f, 1}, {0.30f, 0.25f, 0.80f, 1},
                [](Canvas& cv, vec2 at, float r) { houseIcon(cv, at, r, kWhite); });
       }},
  };
  // The entry is captured by copy: entries is gone once this function returns, and a closure run
  // after that would read a dead table.
  for (const Entry& e : entries)
    a.addPicture(e.name, e.w, e.h, [e](float scale) {
      Canvas cv(e.w, e.h, scale);
      e.paint(cv, &eng::systemFont(false), &eng::systemFont(true));
      return cv.finish();
    });
}

}  // namespace art
