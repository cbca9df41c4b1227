#pragma once
// The painting the pictures share: a canvas painted with signed distances, the shapes, the
// gradients, captions in the system font, and the game's looks (banners, buttons) that more
// than one picture file draws.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/font.hpp"

namespace art {

using glm::vec2;
using glm::vec4;

constexpr float kPi = glm::pi<float>();

// The dark outline round the banners, buttons and captions.
inline const vec4 kInk(0.12f, 0.06f, 0.10f, 1);

// A canvas of premultiplied colour, 8 bits a channel (what the picture is uploaded as, and a
// quarter of the memory of float colour), y down, painted with signed distances so every edge
// is antialiased. A picture is drawn in its own units, w x h, and painted at scale: its pixels
// are w x h times scale (at least one each way), each shape's edge antialiased over one of
// them, so a picture painted for a smaller place on the screen is as sharp as one painted at
// its full size and shrunk never is.
class Canvas {
 public:
  Canvas(int w, int h, float scale = 1)
      : w_(w),
        h_(h),
        pw_(std::max(1, static_cast<int>(std::lround(w * scale)))),
        ph_(std::max(1, static_cast<int>(std::lround(h * scale)))),
        k_(static_cast<float>(pw_) / static_cast<float>(w), static_cast<float>(ph_) / static_cast<float>(h)),
        px_(static_cast<size_t>(pw_) * ph_ * 4, 0) {}
  // The picture's own units, in which it is drawn.
  int w() const { return w_; }
  int h() const { return h_; }
  // Its pixels, and pixels a unit each way.
  int pw() const { return pw_; }
  int ph() const { return ph_; }
  vec2 pixelsPerUnit() const { return k_; }

  // dist(p) < 0 inside, in units; colour(p) straight alpha. Only pixels in box (x0 y0 x1 y1,
  // units) and a margin for the antialiasing are visited.
  void paint(const std::function<float(vec2)>& dist, const std::function<vec4(vec2)>& colour,
             vec4 box = {0, 0, 1e9f, 1e9f});
  void paint(const std::function<float(vec2)>& dist, vec4 c, vec4 box = {0, 0, 1e9f, 1e9f});
  // One pixel (x, y counted in pixels) covered by c over cov of it.
  void blend(int x, int y, vec4 c, float cov) {
    float a = std::clamp(c.a, 0.0f, 1.0f) * cov;
    uint8_t* d = &px_[(static_cast<size_t>(y) * pw_ + x) * 4];
    float keep = 1 - a, k = a * 255.0f;
    for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * k + d[i] * keep + 0.5f);
    d[3] = static_cast<uint8_t>(k + d[3] * keep + 0.5f);
  }
  eng::PictureImage finish() const;

 private:
  int w_, h_, pw_, ph_;
  vec2 k_;
  std::vector<uint8_t> px_;
};

// --- distances, negative inside, in units

// A step rather than a distance: inside (or outside) by far more than any antialiasing, at any
// scale (one unit is under a pixel in a picture painted smaller).
constexpr float kInside = -1e4f;
constexpr float kOutside = 1e4f;

float circle(vec2 p, vec2 c, float r);
float roundRect(vec2 p, vec2 c, vec2 half, float r);
float segment(vec2 p, vec2 a, vec2 b, float halfWidth);
float polygon(vec2 p, const std::vector<vec2>& v);
// An ellipse's, near enough for antialiasing when its radii are alike.
float ellipse(vec2 p, vec2 c, vec2 r);
// A leaf: the lens between two circles, from a to b, w wide at its middle.
float leaf(vec2 p, vec2 a, vec2 b, float w);
// A point turned by angle a (radians, clockwise on the y-down canvas) about c.
vec2 turn(vec2 p, vec2 c, float a);
// The box (x0 y0 x1 y1) round a polygon, grown on every side.
vec4 boundsOf(const std::vector<vec2>& v, float grow = 0);
// The box round a circle or a rectangle, grown on every side.
inline vec4 boxAround(vec2 c, vec2 half, float grow = 0) {
  return {c.x - half.x - grow, c.y - half.y - grow, c.x + half.x + grow, c.y + half.y + grow};
}

std::vector<vec2> heartShape(vec2 c, float size);
std::vector<vec2> starShape(vec2 c, float outer, float inner, float turn = 0);

// --- colour

vec4 mixc(vec4 a, vec4 b, float t);
// Vertical gradient from top colour to bottom colour over [y0, y1].
std::function<vec4(vec2)> vgrad(vec4 top, vec4 bottom, float y0, float y1);

// --- captions

// Writes one line of text centred on c (the capitals' middle on c.y), with an outline of the
// given width; a text wider than maxWidth is made smaller to fit.
void caption(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px, vec4 colour, vec4 outline,
             float outlineWidth, float maxWidth = 1e9f);
// The same with a colour that varies over the picture (a gradient through the letters).
void caption(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px,
             const std::function<vec4(vec2)>& colour, vec4 outline, float outlineWidth, float maxWidth = 1e9f);
// Writes a paragraph wrapped in lines no wider than maxWidth, each centred on c.x, the block's
// middle on c.y, lines lineGap x px apart. Returns the number of lines.
int captionLines(Canvas& cv, const eng::Font* f, const std::string& text, vec2 c, float px, float maxWidth,
                 float lineGap, vec4 colour, vec4 outline, float outlineWidth);

// --- the game's looks

// A ribbon banner across the picture with a big caption, like the result banners.
void banner(Canvas& cv, const eng::Font* bold, const std::string& text, vec4 top, vec4 bottom, vec4 tail);

// Draws a button's icon centred on c, about r in radius.
using Icon = std::function<void(Canvas&, vec2 c, float r)>;
void restartIcon(Canvas& cv, vec2 c, float r);
void playIcon(Canvas& cv, vec2 c, float r);

// A wide rounded button, white rim, gradient face, the icon on the left and the caption beside it.
void button(Canvas& cv, const eng::Font* bold, const std::string& text, vec4 top, vec4 bottom, const Icon& icon);

}  // namespace art
