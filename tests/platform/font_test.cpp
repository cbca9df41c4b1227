// Text: word wrapping and glyphs of the system font.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/font.hpp"

namespace {

using eng::decodeUtf8;

// Loads a font found on the machine, so glyph sizes vary and the tests check relations, not exact
// widths. Without a usable font they are skipped, not failed.
class SystemFont : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = eng::findSystemFont(false);
    if (path.empty() || !font.load(path)) GTEST_SKIP() << "no TrueType font on this system (fonts-dejavu-core)";
  }
  eng::Font font;
};

TEST_F(SystemFont, WrapsWordsWithinTheWidthAndBreaksAtNewlines) {
  auto text = decodeUtf8("deixe a biba em paz, volte para o lugar de onde você veio!");
  float px = 32, max = 300;
  auto lines = eng::wrapLines(font, text, px, max);
  ASSERT_GT(lines.size(), 1u);
  // Wrapping may drop spaces at the breaks, so only the other characters are counted: equal totals
  // mean no letter was lost or doubled.
  size_t letters = 0;
  for (auto& l : lines) {
    EXPECT_LE(font.width(l, px), max);
    EXPECT_FALSE(l.empty());
    EXPECT_NE(l.back(), uint32_t(' '));
    letters += std::count_if(l.begin(), l.end(), [](uint32_t c) { return c != ' '; });
  }
  EXPECT_EQ(letters, static_cast<size_t>(std::count_if(text.begin(), text.end(), [](uint32_t c) { return c != ' '; })));

  EXPECT_EQ(eng::wrapLines(font, decodeUtf8("A\nB"), px, 1000).size(), 2u);
  // A word longer than the line stays whole on its own line.
  auto longWord = eng::wrapLines(font, decodeUtf8("MANGUEIRÃO"), px, 10);
  // Ten pixels cannot hold the word at size 32. Its length is 10 because code points are counted:
  // Ã is one, though two bytes in UTF-8.
  ASSERT_EQ(longWord.size(), 1u);
  EXPECT_EQ(longWord[0].size(), 10u);
}

TEST_F(SystemFont, AccentedCapitalsHaveGlyphs) {
  for (uint32_t cp : {uint32_t(0xC3), uint32_t(0xD3), uint32_t(0xEA), uint32_t(0xE7)}) {
    int w = 0, h = 0, x0 = 0, y0 = 0;
    auto bmp = font.sdf(cp, 48, 6, w, h, x0, y0);
    EXPECT_GT(w * h, 0) << cp;
    // A blank bitmap would pass the size check, so some value above 128 is required too.
    EXPECT_TRUE(std::any_of(bmp.begin(), bmp.end(), [](uint8_t v) { return v > 128; })) << cp;
  }
}

}  // namespace
