// The whole story as the start command plays it with no display: the built-in player goes
// through the menus, wins every level in the order they open, watches the endings after the
// final chase, plays the last level to its finale, watches the closing screen, and the run
// ends on the main menu with every level stored as won.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run.hpp"

namespace {

TEST(Story, TheStartCommandWithoutADisplayPlaysTheWholeStory) {
  auto dir = testing_support::tempDir("story");
  // The start command without arguments, but for where the settings go and a frame budget
  // far beyond the story's length, so that a story that stops short fails rather than hangs.
  auto r = testing_support::runLanerun("--frames 400000 --seed 1 --print-settings --data-dir " + (dir / "d").string(),
                                       "env -u DISPLAY -u WAYLAND_DISPLAY ");
  ASSERT_EQ(r.code, 0) << r.out;
  std::vector<std::string> scenes;
  std::string settings, tally;
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("scene ", 0) == 0) scenes.push_back(l.substr(6));
    if (l.rfind("story: ", 0) == 0) tally = l;
    if (!l.empty() && l[0] == '{') settings = l;
  }
  ASSERT_FALSE(tally.empty()) << "the story did not end on the menu:\n" << r.out;
  EXPECT_NE(tally.find("story: 12 levels won"), std::string::npos) << tally;
  auto at = [&](const std::string& s) { return std::find(scenes.begin(), scenes.end(), s) - scenes.begin(); };
  // The endings after the final chase, in order, then the last level, its closing screen, the
  // opening logo and the menu.
  const std::vector<std::string> order = {"fase11_1", "final3_1",    "final2_1", "final4_1", "final6",
                                          "final7",   "inicioINTRO", "fase12_1", "final5_1", "slogan"};
  for (size_t i = 1; i < order.size(); ++i) {
    auto a = std::find(scenes.begin() + at(order[i - 1]), scenes.end(), order[i]);
    EXPECT_NE(a, scenes.end()) << order[i] << " does not follow " << order[i - 1];
  }
  EXPECT_EQ(scenes.back(), "inicio");
  auto stored = nlohmann::json::parse(settings);
  for (const char* key : {"ICOARACI", "AUGUSTO MONTENEGRO", "TREVO DAS TRAVAS", "MANGUEIRÃO", "ENTROCAMENTO", "BOSQUE",
                          "LOCOMOTIVA", "DOCA", "VER O PESO", "TERRA FIRME", "CREMAÇÃO", "JURUNAS"})
    EXPECT_GE(stored.value(key, 0), 2) << key << " is not stored as won: " << settings;
}

}  // namespace
