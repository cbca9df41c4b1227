// The screens before a level as a whole process: the built-in player goes from the opening
// logo through the menus into a level, as a person would, and the first start differs from
// the later ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run.hpp"

namespace {

// The scenes a trace passes, each once, in order.
std::vector<std::string> scenesOf(const std::filesystem::path& trace) {
  std::vector<std::string> out;
  std::istringstream lines(testing_support::readFile(trace));
  for (std::string l; std::getline(lines, l);) {
    std::string s = nlohmann::json::parse(l)["scene"];
    if (out.empty() || out.back() != s) out.push_back(s);
  }
  return out;
}

TEST(FrontEnd, TheFirstStartShowsTheNoticeAndEveryLaterOneGoesStraightToTheMenu) {
  auto dir = testing_support::tempDir("flow-first");
  auto first = testing_support::runLanerun("--headless --autoplay --frames 3000 --data-dir " + (dir / "d").string() +
                                           " --trace " + (dir / "t1.jsonl").string());
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_EQ(scenesOf(dir / "t1.jsonl"),
            (std::vector<std::string>{"slogan", "aviso", "inicioINTRO", "selectPERSON", "selectFASE", "fase01_1"}));
  auto later = testing_support::runLanerun("--headless --autoplay --frames 1500 --data-dir " + (dir / "d").string() +
                                           " --trace " + (dir / "t2.jsonl").string());
  ASSERT_EQ(later.code, 0) << later.out;
  auto scenes = scenesOf(dir / "t2.jsonl");
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 3),
            (std::vector<std::string>{"slogan", "inicio", "selectPERSON"}));
  for (const char* never : {"aviso", "inicioINTRO"})
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), never), 0) << never;
}

TEST(FrontEnd, TheBotWinsTheFirstLevelComesBackAndTheNextLevelIsOpen) {
  auto dir = testing_support::tempDir("flow-win");
  auto r = testing_support::runLanerun(
      "--headless --autoplay --bot-character 3 --seed 2 --frames 20000 --print-settings "
      "--data-dir " +
      (dir / "d").string() + " --trace " + (dir / "t.jsonl").string());
  auto scenes = scenesOf(dir / "t.jsonl");
  ASSERT_GE(scenes.size(), 7u) << r.out;
  EXPECT_EQ(scenes[5], "fase01_3") << "the bot's character";
  EXPECT_EQ(scenes[6], "selectFASE") << "continue after the win";
  // One line printed is the settings; another may be the data error of a level whose district
  // is not built yet, which the bot pressed next.
  std::string settings;
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);)
    if (!l.empty() && l[0] == '{') settings = l;
  ASSERT_FALSE(settings.empty()) << r.out;
  auto stored = nlohmann::json::parse(settings);
  EXPECT_GE(stored.value("ICOARACI", 0), 2) << settings;
  EXPECT_GE(stored.value("AUGUSTO MONTENEGRO", 0), 1) << "open once ICOARACI is won: " << settings;
  EXPECT_EQ(stored.value("personagem", 0), 3);
  // Back on the level select the bot chose the next level: ICOARACI is won, so not that one.
  EXPECT_NE(stored.value("FASEescolhida", std::string("ICOARACI")), "ICOARACI") << settings;
}

}  // namespace
