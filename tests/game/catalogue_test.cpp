// The scene catalogue and the game's data agree: every scene the catalogue names builds from
// data/, every scene a behaviour asks for by name is in the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/content.hpp"
#include "game/register.hpp"
#include "state/catalogue.hpp"
#include "support/run.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Catalogue, EverySceneBuildsFromTheGamesData) {
  game::registerAll();
  eng::Engine engine;  // the scenes' rules find their engine while they are made
  game::Content content(LANERUN_DATA_DIR);
  for (const std::string& name : catalogue::all()) {
    try {
      auto scene = content.build(name, 0);
      EXPECT_FALSE(scene->objects().empty()) << name << " is empty";
    } catch (const eng::DataError& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
}

// Reads the rules' sources for the names they load, literally or as a family member: each
// must be a scene (or a family) of the catalogue.
TEST(Catalogue, EveryNameABehaviourLoadsIsAScene) {
  const fs::path src = fs::path(LANERUN_TEST_DATA).parent_path().parent_path() / "src";
  const std::regex literal(R"re(loadScene\("([^"]+)"\))re"), familyName(R"re(familyMember\([^")]*"([^"]+)")re");
  int names = 0;
  for (auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it, ++names)
      EXPECT_TRUE(catalogue::contains((*it)[1])) << entry.path() << " loads \"" << (*it)[1] << "\"";
    for (std::sregex_iterator it(text.begin(), text.end(), familyName), end; it != end; ++it)
      for (int c = 1; c <= catalogue::kCharacters; ++c, ++names)
        EXPECT_TRUE(catalogue::contains(catalogue::familyMember((*it)[1], c))) << entry.path() << ": " << (*it)[1];
  }
  EXPECT_GT(names, 10) << "the sources were not found under " << src;
}

}  // namespace
