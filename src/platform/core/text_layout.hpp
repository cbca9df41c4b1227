#pragma once
// Where a text label's lines stand in its box, as the renderer draws them: words wrap within
// the box's width, "\n" breaks a line, the block is centred vertically and each line aligned
// left, centre or right. A label with a smallest size (Text::minFontSize) shrinks, down to that
// size, until its lines fit the box and keep the line breaks its author wrote. The renderer
// draws from this and the layout test measures it, so what is tested is what is drawn.

#include <cstdint>
#include <vector>

#include "font.hpp"
#include "ui.hpp"

namespace eng {

class Engine;

struct TextLine {
  std::vector<uint32_t> text;
  glm::vec2 pen{0.0f};  // the start of its baseline, screen pixels
  float width = 0;
};

struct TextLayout {
  float px = 0;  // the size drawn, screen pixels
  std::vector<TextLine> lines;
  // The block's extent: from the widest line's ends, the first line's ascent to the last
  // line's descent.
  ScreenRect extent;
  int authoredLines = 1;  // lines the text has by its own breaks
  // Every line within the box's width and the block within its height.
  bool fits = true;
  // A text its author broke into lines is laid out in those lines, no more.
  bool keepsBreaks = true;
};

// px: the label's size in screen pixels (its fontSize times the screen's UI scale and the
// object's scale); minPx: the smallest it may shrink to, 0 for a label that never shrinks.
TextLayout layoutText(const Font& f, const std::string& text, float px, float minPx, const ScreenRect& box,
                      const std::string& align);

// What a label's layout on the screen follows from, besides its text, font and alignment: its
// size and smallest size in screen pixels and its box.
struct LabelMetrics {
  float px = 0, minPx = 0;
  ScreenRect box;
  bool operator==(const LabelMetrics& o) const {
    return px == o.px && minPx == o.minPx && box.min == o.box.min && box.max == o.box.max;
  }
};
LabelMetrics labelMetrics(const Engine& e, const Object& o, const Text& t);

// The layout of a label on the screen: its box, size and font.
TextLayout layoutText(const Engine& e, const Object& o, const Text& t);

}  // namespace eng
