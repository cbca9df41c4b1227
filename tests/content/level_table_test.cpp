// The level table's rows as the game composes them: a row without a district, or with a bad
// value among its variables, is reported at the row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content.hpp"
#include "game/register.hpp"
#include "state/catalogue.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

class LevelTable : public ::testing::Test {
 protected:
  // The error of the game's data with levels.json's text changed by edit ("(no error)" when
  // none), read by use: the level table alone, or also a level built from it. The folder is the
  // caller's, made by tempDir, so a message can be compared with its path.
  static std::string errorWith(const std::filesystem::path& dir, const std::function<void(std::string&)>& edit,
                               const std::function<void(game::Content&)>& use) {
    std::filesystem::copy(LANERUN_DATA_DIR, dir, std::filesystem::copy_options::recursive);
    std::string text = testing_support::readFile(dir / "levels.json");
    edit(text);
    testing_support::writeFile(dir / "levels.json", text);
    std::string msg = "(no error)";
    try {
      game::Content content(dir.string());
      use(content);
    } catch (const eng::DataError& e) {
      msg = e.what();
    }
    return msg;
  }
  // The table as JSON, changed by edit and written back.
  static std::function<void(std::string&)> asJson(const std::function<void(json&)>& edit) {
    return [edit](std::string& text) {
      json table = json::parse(text);
      edit(table);
      text = table.dump(2);
    };
  }

  // The game's data with ICOARACI's row changed by edit.
  static std::string error(const std::function<void(json& row)>& edit) {
    auto dir = testing_support::tempDir("level-table");
    game::registerAll();
    std::string msg = errorWith(dir, asJson([&](json& table) { edit(table["levels"][0]); }),
                                [](game::Content& c) { c.build("fase01_2", 0); });
    std::filesystem::remove_all(dir);
    return msg;
  }
  // The game's data with the whole table changed by edit; the error of reading it.
  static std::string tableError(const std::function<void(json& table)>& edit) {
    auto dir = testing_support::tempDir("level-table-all");
    std::string msg = errorWith(dir, asJson(edit), [](game::Content& c) { c.levels(); });
    std::filesystem::remove_all(dir);
    return msg;
  }
  eng::Engine engine;
};

TEST_F(LevelTable, ARowWithoutADistrictSaysSo) {
  for (auto edit : {+[](json& row) { row.erase("district"); }}) {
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

// Every row is read and checked when the table is first used, whichever level is played.
TEST_F(LevelTable, EveryRowIsCheckedAndItsMistakeNamed) {
  struct Case {
    std::function<void(json& table)> edit;
    const char* expected;
  };
  const Case cases[] = {
      {[](json& t) { t["levels"][3]["lanes"] = 4; }, "level 4, MANGUEIRÃO, field \"lanes\": expected 2 to 3, found 4"},
      {[](json& t) { t["levels"][5]["kind"] = "chefe"; }, "level 6, BOSQUE, field \"kind\": expected plain, chase"},
      {[](json& t) { t["levels"][1]["deps"] = {"ICOARAC"}; },
       "level 2, AUGUSTO MONTENEGRO, field \"deps\": \"ICOARAC\" is not another level"},
      {[](json& t) { t["levels"][0]["deps"] = {"ICOARACI"}; },
       "level 1, ICOARACI, field \"deps\": \"ICOARACI\" is not"},
      {[](json& t) {
         t["levels"][1]["deps"] = {"A", "B", "C", "D"};
       },
       "level 2, AUGUSTO MONTENEGRO, field \"deps\": expected a list of up to three"},
      {[](json& t) { t["levels"][2]["number"] = 2; }, "level 2, TREVO DAS TRAVAS, field \"number\": another row"},
      {[](json& t) { t["levels"][2]["key"] = "ICOARACI"; }, "level 3, ICOARACI, field \"key\": another row"},
      {[](json& t) { t["levels"][4]["alvo"] = 3; }, "level 5, ENTROCAMENTO: unknown field \"alvo\""},
      {[](json& t) { t["levels"][6]["target"] = 0; }, "level 7, LOCOMOTIVA, field \"target\": expected 1 to"},
      {[](json& t) { t["levels"][7].erase("target"); }, "level 8, DOCA, field \"target\": is required"},
      {[](json& t) { t["levels"][8]["number"] = 13; }, "row 9, field \"number\": expected 1 to 12"},
      {[](json& t) { t["niveis"] = 1; }, "unknown key \"niveis\" (levels, about)"},
  };
  for (const Case& c : cases) {
    std::string msg = tableError(c.edit);
    EXPECT_NE(msg.find("/levels.json: " + std::string(c.expected)), std::string::npos) << c.expected << "\n" << msg;
  }
}

// What a JSON edit cannot write: the table's text changed, and the error of reading it.
TEST_F(LevelTable, TheTablesTextIsCheckedValueByValue) {
  struct Case {
    const char* from;
    const char* to;
    const char* expected;  // the message after "/levels.json: ", "@" for the line of the edit
  };
  const Case cases[] = {
      {R"("number": 1,)", R"("number": 1, "number": 1,)", "key \"number\" given twice in one object at @"},
      {R"("target": 80)", R"("target": 1e400)", "bad JSON: number overflow parsing '1e400' at @"},
      {R"("target": 80)", R"("target": 18446744073709551615)",
       "level 1, ICOARACI, field \"target\": expected 1 to 100000, found 18446744073709551615"},
      {R"("number": 1,)", R"("number": "1",)", "row 1, field \"number\": expected a whole number, found \"1\""},
      {R"("number": 1,)", R"("number": 1.5,)", "row 1, field \"number\": expected a whole number, found 1.5"},
      {R"("number": 1,)", R"("number": 1, "vars": [],)",
       "level 1, ICOARACI, field \"vars\": expected an object of variables"},
  };
  for (const Case& c : cases) {
    auto dir = testing_support::tempDir("level-table-text");
    std::string text;
    size_t at = std::string::npos;
    std::string msg = errorWith(
        dir,
        [&](std::string& t) {
          at = t.find(c.from);
          if (at != std::string::npos) t.replace(at, std::strlen(c.from), c.to);
          text = t;
        },
        [](game::Content& content) { content.levels(); });
    ASSERT_NE(at, std::string::npos) << c.from;
    std::string expected = c.expected;
    if (auto mark = expected.find('@'); mark != std::string::npos)
      expected.replace(mark, 1, "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1));
    EXPECT_EQ(msg.substr(0, msg.find(", column")), (dir / "levels.json").string() + ": " + expected);
    std::filesystem::remove_all(dir);
  }
}

TEST_F(LevelTable, TheLevelSelectHasOneButtonPerRowWithTheScenesTheLevelsAreBuiltUnder) {
  game::registerAll();
  game::Content content(LANERUN_DATA_DIR);
  auto scene = content.build("selectFASE", 0);
  const auto& levels = content.levels();
  int buttons = 0;
  for (auto& o : scene->objects()) {
    eng::Component* b = nullptr;
    for (auto& c : o->components())
      if (c->typeName() == "botaoFASE") b = c.get();
    if (!b) continue;
    const eng::ClassInfo* info = eng::Registry::instance().find("botaoFASE");
    auto text = [&](const char* f) { return *static_cast<std::string*>(info->field(f)->ptr(*b)); };
    const game::Level& l = levels.at(buttons++);
    EXPECT_EQ(text("fase"), l.key);
    EXPECT_EQ(text("dep_a"), l.deps.size() > 0 ? l.deps[0] : "");
    EXPECT_EQ(text("dep_c"), l.deps.size() > 2 ? l.deps[2] : "");
    const char* scenes[] = {"fase_negao", "fase_doida", "fase_biba", "fase_malaco"};
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(text(scenes[c - 1]), catalogue::levelScene(l.number, c));
      // The scene of that name is the level's: its controller's key is the button's.
      if (l.district.empty()) continue;
      auto level = content.build(text(scenes[c - 1]), 0);
      bool found = false;
      for (auto& lo : level->objects())
        for (auto& lc : lo->components())
          if (lc->typeName() == "fase") {
            const eng::ClassInfo* fi = eng::Registry::instance().find("fase");
            EXPECT_EQ(*static_cast<std::string*>(fi->field("FASE")->ptr(*lc)), l.key);
            found = true;
          }
      EXPECT_TRUE(found) << text(scenes[c - 1]);
    }
    ASSERT_NE(o->child("nome"), nullptr);
    EXPECT_EQ(o->child("nome")->get<eng::Text>()->text, l.key);
  }
  EXPECT_EQ(buttons, static_cast<int>(levels.size()));
}

}  // namespace
