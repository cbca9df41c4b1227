#include "text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine.hpp"

namespace eng {

namespace {
// A line may reach this far past the box before it counts as leaving it: rounding, not ink.
constexpr float kSlack = 0.5f;

TextLayout at(const Font& f, const std::vector<uint32_t>& cps, int authored, float px, const ScreenRect& box,
              const std::string& align) {
  TextLayout l;
  l.px = px;
  l.authoredLines = authored;
  auto lines = wrapLines(f, cps, px, std::max(box.max.x - box.min.x, px));
  const float lh = f.lineHeight(px), asc = f.ascent(px), desc = f.descent(px);
  const float block = lh * static_cast<float>(lines.size() - 1) + (asc - desc);
  const float top = (box.min.y + box.max.y) / 2 + block / 2;
  float left = box.max.x, right = box.min.x;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.width = f.width(lines[i], px);
    float x = align == "left"    ? box.min.x
              : align == "right" ? box.max.x - line.width
                                 : (box.min.x + box.max.x - line.width) / 2;
    line.pen = {x, top - asc - lh * static_cast<float>(i)};
    left = std::min(left, x);
    right = std::max(right, x + line.width);
    line.text = std::move(lines[i]);
    l.lines.push_back(std::move(line));
  }
  l.extent = {{left, top - block}, {right, top}};
  // A text without breaks of its own may wrap as it needs; one its author broke keeps those lines.
  l.keepsBreaks = authored == 1 || static_cast<int>(l.lines.size()) == authored;
  bool wide = false;
  for (const TextLine& line : l.lines) wide = wide || line.width > box.max.x - box.min.x + kSlack;
  l.fits = !wide && block <= box.max.y - box.min.y + kSlack;
  return l;
}
}  // namespace

TextLayout layoutText(const Font& f, const std::string& text, float px, float minPx, const ScreenRect& box,
                      const std::string& align) {
  std::vector<uint32_t> cps = decodeUtf8(text);
  int authored = 1 + static_cast<int>(std::count(cps.begin(), cps.end(), uint32_t{'\n'}));
  TextLayout l = at(f, cps, authored, px, box, align);
  if (minPx <= 0 || minPx >= px) return l;
  // Shrinks a pixel at a time: a label is a few words, and the sizes tried are few.
  for (float p = std::floor(px - 1); !(l.fits && l.keepsBreaks) && p >= minPx; p -= 1)
    l = at(f, cps, authored, p, box, align);
  return l;
}

LabelMetrics labelMetrics(const Engine& e, const Object& o, const Text& t) {
  float k = e.uiScale() * std::abs(o.localScale().y);
  return {t.fontSize * k, t.minFontSize * k, e.rectOf(o)};
}

TextLayout layoutText(const Engine& e, const Object& o, const Text& t) {
  LabelMetrics m = labelMetrics(e, o, t);
  return layoutText(systemFont(t.bold), t.text, m.px, m.minPx, m.box, t.align);
}

}  // namespace eng
