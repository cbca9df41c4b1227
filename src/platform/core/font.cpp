/*
 * Finds a TrueType file, hands its bytes to stb_truetype, and turns its font units into pixel
 * metrics, glyph bitmaps and wrapped lines. systemFont picks paths through findSystemFont and
 * loads them once; load must succeed before metrics or glyphs are asked for, since they read the
 * stb state it sets up. Widths build on advance and kern, and wrapLines measures with them, so
 * drawing and wrapping agree only if both use the same px.
 */
#include "font.hpp"

// The one translation unit holding stb_truetype's implementation.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "warn.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {
// The format prints the bare path without a newline, so the output can be used as it is. Empty
// when the pipe cannot be opened or the command prints nothing.
std::string fcMatch(const char* pattern) {
  std::string cmd = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char buf[1024];
  std::string out;
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}
}  // namespace

std::string findSystemFont(bool bold) {
  if (const char* env = std::getenv(bold ? "LANERUN_FONT_BOLD" : "LANERUN_FONT"); env && *env && fs::exists(env))
    return env;
  const char* names[] = {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"};
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                          "/usr/local/share/fonts", "/System/Library/Fonts/Supplemental"})
    for (const char* n : names)
      if (fs::exists(fs::path(dir) / n)) return (fs::path(dir) / n).string();
  // Starts a process, so it comes only after the fixed directories have failed.
  std::string m = fcMatch(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
  // fontconfig answers with its nearest match, which may be another family or format, hence the
  // extension test.
  if (!m.empty() && fs::exists(m) && (m.ends_with(".ttf") || m.ends_with(".otf"))) return m;
  // Any TrueType font at all is better than no text.
  std::error_code ec;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!fs::exists(root, ec)) continue;
    // Directory order is unspecified, and bold is not considered here. An iteration error turns
    // the iterator into the end one, which moves on to the next root.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->path().extension() == ".ttf") return it->path().string();
  }
  return {};
}

// info points into data_ rather than copying it, so data_ must stay unchanged while the font is in
// use.
struct Font::Impl {
  stbtt_fontinfo info;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (data_.empty() || !stbtt_InitFont(&impl_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    // Empty data_ is what loaded() reads as a failed load.
    data_.clear();
    return false;
  }
  return true;
}

namespace {
// Pixels per font unit: with 2048 units to the em and px 32 it is 1/64, so an advance of 1024
// units is 16 pixels.
float emScale(const stbtt_fontinfo& f, float px) { return stbtt_ScaleForMappingEmToPixels(&f, px); }
}  // namespace

float Font::ascent(float px) const {
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  return a * emScale(impl_->info, px);
}
float Font::descent(float px) const {
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  return d * emScale(impl_->info, px);
}
float Font::lineHeight(float px) const {
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  // d is negative, so subtracting it adds the depth: 1900 - (-500) + 0 is 2400 units.
  return (a - d + g) * emScale(impl_->info, px);
}
float Font::advance(uint32_t cp, float px) const {
  int adv, lsb;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
  return adv * emScale(impl_->info, px);
}
float Font::kern(uint32_t a, uint32_t b, float px) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
         emScale(impl_->info, px);
}
float Font::width(const std::vector<uint32_t>& text, float px) const {
  float w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    w += advance(text[i], px);
    // Kerning belongs to a pair, so the last character adds none.
    if (i + 1 < text.size()) w += kern(text[i], text[i + 1], px);
  }
  return w;
}

std::vector<uint8_t> Font::bitmap(uint32_t cp, float px, int& w, int& h, int& x0, int& y0) const {
  float s = emScale(impl_->info, px);
  unsigned char* b = stbtt_GetCodepointBitmap(&impl_->info, s, s, static_cast<int>(cp), &w, &h, &x0, &y0);
  std::vector<uint8_t> out;
  if (b) out.assign(b, b + w * h);
  stbtt_FreeBitmap(b, nullptr);
  // A glyph without an outline, such as a space, gives no bitmap; callers then get zero sizes with
  // the empty vector.
  if (!b) w = h = 0;
  return out;
}

std::vector<uint8_t> Font::sdf(uint32_t cp, float px, int pad, int& w, int& h, int& x0, int& y0) const {
  float s = emScale(impl_->info, px);
  // Each pixel of distance is worth 128 / pad: with pad 4 that is 32, so 2 pixels inside reads 192
  // and 4 outside reads 0.
  unsigned char* b = stbtt_GetCodepointSDF(&impl_->info, s, static_cast<int>(cp), pad, 128,
                                           128.0f / static_cast<float>(pad), &w, &h, &x0, &y0);
  std::vector<uint8_t> out;
  if (b) out.assign(b, b + w * h);
  stbtt_FreeSDF(b, nullptr);
  if (!b) w = h = 0;
  return out;
}

std::vector<std::vector<uint32_t>> wrapLines(const Font& f, const std::vector<uint32_t>& text, float px,
                                             float maxWidth) {
  // Starts with one line so that back() is valid; empty text yields one empty line.
  std::vector<std::vector<uint32_t>> lines(1);
  std::vector<uint32_t> word;
  auto flushWord = [&] {
    if (word.empty()) return;
    auto& line = lines.back();
    std::vector<uint32_t> tryLine = line;
    tryLine.insert(tryLine.end(), word.begin(), word.end());
    // An empty line takes its word unmeasured, so a long word leaves no blank line before it.
    if (!line.empty() && f.width(tryLine, px) > maxWidth) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // Must follow the trimming: push_back may move the lines and leave the reference dangling.
      lines.push_back(word);
    } else {
      line = std::move(tryLine);
    }
    word.clear();
  };
  for (uint32_t c : text) {
    if (c == '\n') {
      flushWord();
      lines.emplace_back();
    } else if (c == ' ') {
      // The space stays with the word before it: "ab cd" is flushed as "ab " and "cd".
      word.push_back(c);
      flushWord();
    } else {
      word.push_back(c);
    }
  }
  flushWord();
  for (auto& l : lines)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  return lines;
}

const Font& systemFont(bool bold) {
  struct Fonts {
    Font regular, bold;
    Fonts() {
      std::string r = findSystemFont(false), b = findSystemFont(true);
      if (r.empty() || !regular.load(r))
        warn("no TrueType font found (install fonts-dejavu-core); texts are not drawn");
      // Bold falls back to the regular file without a warning of its own.
      if (b.empty() || !this->bold.load(b)) {
        if (!r.empty()) this->bold.load(r);
      }
    }
  };
  static const Fonts fonts;  // made once, safely, whichever thread asks first
  return bold ? fonts.bold : fonts.regular;
}

}  // namespace eng
