// Reading data files: what no file may do to the reader, and the one line that says why.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/datafile.hpp"
#include "support/run.hpp"

namespace {

std::string parseError(const std::string& text) {
  try {
    eng::parseJson(text, "f.json");
  } catch (const eng::DataError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string nested(int depth, const std::string& open = "[", const std::string& close = "]") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(DataFile, RefusesWhatWouldHurtTheGameWithTheFileAndTheLine) {
  struct Case {
    std::string text;
    const char* expected;  // the whole message after "f.json: "
  };
  const Case cases[] = {
      // Nesting is refused before any value is made, however deep the text goes.
      {"{\"about\": " + nested(30000) + "}",
       "bad JSON: arrays and objects nested deeper than 256 at line 1, column 266"},
      {"{\"objects\":\n" + nested(257, "[{\"a\":", "}]") + "}",
       "bad JSON: arrays and objects nested deeper than 256 at line 2, column 764"},
      // The reader would keep the last of two equal keys and say nothing.
      {"{\"a\": 1,\n \"b\": {\"a\": 2},\n \"a\": 3}", "key \"a\" given twice in one object at line 3, column 2"},
      {"{\"ab\": 1, \"a\\u0062\": 2}", "key \"ab\" given twice in one object at line 1, column 11"},
      // A number past a double's range has no value to keep (the position is the number's end).
      {"{\n \"x\": 1e400}", "bad JSON: number overflow parsing '1e400' at line 2, column 12"},
      {"{\"a\": [1, 2,]}",
       "bad JSON: parse error at line 1, column 13: syntax error while parsing value - "
       "unexpected ']'; expected '[', '{', or a literal"},
      {"{\"a\": \"\xff\"}",
       "bad JSON: parse error at line 1, column 8: syntax error while parsing value - invalid "
       "string: ill-formed UTF-8 byte; last read: '\"\\xff'"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text), std::string("f.json: ") + c.expected);
}

TEST(DataFile, AcceptsWhatTheGameWritesUpToTheBounds) {
  EXPECT_EQ(parseError("{\"about\": " + nested(eng::kMaxJsonDepth - 1) + "}"), "(no error)");
  // Equal keys in different objects, and brackets and quotes inside texts, are no concern.
  EXPECT_EQ(parseError(R"({"a": {"k": 1}, "b": {"k": 2}, "t": "[[[{\"k\": \"k\"}"})"), "(no error)");
  EXPECT_EQ(eng::parseJson(R"({"n": 18446744073709551615})", "f.json")["n"].get<uint64_t>(), UINT64_MAX);
}

TEST(DataFile, ReadsOnlyRegularFilesOfBoundedSize) {
  auto dir = testing_support::tempDir("datafile");
  testing_support::writeFile(dir / "big.json", std::string(2000, ' '));
  testing_support::writeFile(dir / "ok.json", "{}");
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {(dir / "none.json").string(),
       (dir / "none.json").string() + ": cannot read the file (No such file or directory)"},
      {dir.string(), dir.string() + ": cannot read the file (not a regular file)"},
      {"/dev/zero", "/dev/zero: cannot read the file (not a regular file)"},
      {(dir / "big.json").string(), (dir / "big.json").string() + ": the file is larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    std::string msg = "(no error)";
    try {
      eng::readFileText(c.path, 1000, "the file");
    } catch (const eng::DataError& e) {
      msg = e.what();
    }
    EXPECT_EQ(msg, c.expected);
  }
  EXPECT_EQ(eng::readFileText((dir / "ok.json").string(), 1000, "the file"), "{}");
}

TEST(DataFile, MessagesStayOnOneLine) {
  EXPECT_EQ(eng::oneLine("a\nb\tc\x01\x7f"
                         "é\xff"),
            "a\\nb\\tc\\x01\\x7fé\\xff");
  EXPECT_TRUE(eng::isUtf8("ICOARACI, MANGUEIRÃO, \xf0\x9f\x90\x8d"));
  for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe2\x82"})
    EXPECT_FALSE(eng::isUtf8(bad)) << eng::oneLine(bad);
}

}  // namespace
