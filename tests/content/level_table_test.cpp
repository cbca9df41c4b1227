// The level table's rows as the game composes them: a row without a district, or with a bad
// value among its variables, is reported at the row.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

class LevelTable : public ::testing::Test {
 protected:
  // The game's data with ICOARACI's row changed by edit.
  static std::string error(const std::function<void(json& row)>& edit) {
    auto dir = testing_support::tempDir("level-table");
    std::filesystem::copy(LANERUN_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    json table = json::parse(testing_support::readFile(dir / "levels.json"));
    edit(table["levels"][0]);
    testing_support::writeFile(dir / "levels.json", table.dump(2));
    std::string msg = "(no error)";
    try {
      game::registerAll();
      game::Content content(dir.string());
      content.build("fase01_2", 0);
    } catch (const eng::DataError& e) {
      msg = e.what();
    }
    std::filesystem::remove_all(dir);
    return msg;
  }
  eng::Engine engine;
};

TEST_F(LevelTable, ARowWithoutADistrictSaysSo) {
  for (auto edit : {+[](json& row) { row.erase("include"); }, +[](json& row) { row["include"] = json::array(); }}) {
    std::string msg = error(edit);
    EXPECT_NE(msg.find("/levels.json: level 1, ICOARACI: no district"), std::string::npos) << msg;
  }
}

TEST_F(LevelTable, ABadValueInARowsVariablesNamesTheRowAndTheVariable) {
  struct Case {
    const char* var;
    json value;
    const char* expected;
  };
  const Case cases[] = {
      {"objetivo", "abc", "variable \"objetivo\": expected an integer, found \"abc\""},
      {"ceu", {1, 2}, "variable \"ceu\": expected an array of 4 numbers"},
      {"faixa2_x", "meio", "variable \"faixa2_x\": expected a number, found \"meio\""},
  };
  for (const Case& c : cases) {
    std::string msg = error([&](json& row) { row["vars"][c.var] = c.value; });
    EXPECT_NE(msg.find("/levels.json: level 1, ICOARACI, " + std::string(c.expected)), std::string::npos) << msg;
    EXPECT_EQ(msg.find("templates/level.json"), std::string::npos) << msg;
  }
}

}  // namespace
