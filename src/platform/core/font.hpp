#pragma once
// Text: a TrueType font found on the system (DejaVu Sans from fonts-dejavu-core, or what
// fontconfig offers), a signed-distance glyph atlas for the UI and plain coverage bitmaps for
// the pictures drawn in code. Texts are decoded by decodeUtf8 (utf8.hpp).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "utf8.hpp"

namespace eng {

// The path of a system font, regular or bold, or empty when none is found.
// $LANERUN_FONT (and $LANERUN_FONT_BOLD) name one explicitly.
std::string findSystemFont(bool bold);

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool load(const std::string& path);
  bool loaded() const { return !data_.empty(); }
  // Metrics in pixels for a font size (the em square) of px.
  float ascent(float px) const;
  float descent(float px) const;  // negative
  float lineHeight(float px) const;
  float advance(uint32_t cp, float px) const;
  float kern(uint32_t a, uint32_t b, float px) const;
  float width(const std::vector<uint32_t>& text, float px) const;
  // A glyph's coverage bitmap at px: w x h bytes, placed at (x0, y0) from the pen on the
  // baseline (y down).
  std::vector<uint8_t> bitmap(uint32_t cp, float px, int& w, int& h, int& x0, int& y0) const;
  // A glyph's signed-distance bitmap at px with pad pixels of falloff (128 on the edge).
  std::vector<uint8_t> sdf(uint32_t cp, float px, int pad, int& w, int& h, int& x0, int& y0) const;

 private:
  struct Impl;
  std::vector<unsigned char> data_;
  std::unique_ptr<Impl> impl_;
};

// The system's font, regular or bold, loaded once on first use (from any thread); the bold
// one falls back to the regular, and without a font both read as not loaded, said once.
const Font& systemFont(bool bold);

// Lays text out in lines no wider than maxWidth (words wrap; "\n" breaks), for drawing.
std::vector<std::vector<uint32_t>> wrapLines(const Font& f, const std::vector<uint32_t>& text, float px,
                                             float maxWidth);

}  // namespace eng
