// UTF-8: one reading of it, so that what the font draws, what the data files accept and what a
// message escapes agree on every text, well-formed or not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/datafile.hpp"
#include "platform/core/utf8.hpp"

namespace {

constexpr uint32_t kBad = 0xFFFD;

TEST(Utf8, DecodesWellFormedTextAndReplacesEveryByteOfAMalformedSequence) {
  struct Case {
    const char* what;
    std::string in;
    std::vector<uint32_t> out;
  } cases[] = {
      {"two-byte letters", "você ÃO", {'v', 'o', 'c', 0xEA, ' ', 0xC3, 'O'}},
      {"three bytes", "\xE2\x80\x94", {0x2014}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"the replacement character itself", "\xEF\xBF\xBD", {kBad}},
      {"empty", "", {}},
      {"a byte that never leads", "a\xFF" "b", {'a', kBad, 'b'}},
      {"a stray continuation byte", "\x80" "a", {kBad, 'a'}},
      {"cut short at the end", "a\xC3", {'a', kBad}},
      {"a continuation missing", "\xC3" "a", {kBad, 'a'}},
      {"three bytes cut to two", "\xE2\x82" "a", {kBad, kBad, 'a'}},
      {"an overlong slash", "\xC0\xAF", {kBad, kBad}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"an overlong four-byte form", "\xF0\x82\x82\xAC", {kBad, kBad, kBad, kBad}},
      {"a high surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"a low surrogate after a letter", "x\xED\xBF\xBF", {'x', kBad, kBad, kBad}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", {kBad, kBad, kBad, kBad, kBad}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> got = eng::decodeUtf8(c.in);
    EXPECT_EQ(got, c.out);
    // Every byte the decoder replaced is one the checks refuse and a message escapes; a text
    // with none replaced is well-formed and shown as it is.
    size_t replaced = 0;
    for (uint32_t cp : got) replaced += cp == kBad;
    if (c.in == "\xEF\xBF\xBD") replaced = 0;  // U+FFFD written as itself
    EXPECT_EQ(eng::isUtf8(c.in), replaced == 0);
    std::string shown = eng::oneLine(c.in);
    size_t escapes = 0;
    for (size_t at = shown.find("\\x"); at != std::string::npos; at = shown.find("\\x", at + 1)) ++escapes;
    EXPECT_EQ(escapes, replaced) << shown;
  }
}

}  // namespace
