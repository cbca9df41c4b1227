// Every street segment of every district is passable with three stars: a level that lays
// only that segment, over and over, is played by the autoplayer without a hit, a missed item
// or a crash, entering the first copy from each lane.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "bot/autoplayer.hpp"
#include "game/content.hpp"
#include "game/levels.hpp"
#include "game/session.hpp"
#include "state/catalogue.hpp"
#include "state/state.hpp"
#include "support/mishaps.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

constexpr int kSegments = 6;  // copies the runner must get through
constexpr float kDt = 1.0f / 60.0f;

int countItems(eng::Object& o) {
  int n = 0;
  for (auto& c : o.components())
    if (c->typeName() == "manga") ++n;
  for (auto& h : o.children())
    if (eng::Object* k = h.get()) n += countItems(*k);
  return n;
}

struct Case {
  game::Level level;
  int segment;
  int entryLane;
};

// Named in a failure as the test's name is.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.level.district << ", trecho" << c.segment << ", lane " << c.entryLane;
}

class SegmentPassable : public ::testing::TestWithParam<Case> {};

TEST_P(SegmentPassable, WithThreeStarsByTheAutoplayer) {
  const Case c = GetParam();
  const std::string only = "trecho" + std::to_string(c.segment);
  state::resetAll();
  auto dir = testing_support::tempDir("segment-" + std::to_string(c.level.number) + "-" + std::to_string(c.segment) +
                                      "-" + std::to_string(c.entryLane));
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "1"}};
    game::Session s(o);
    eng::Engine& e = s.engine();

    // The level as the game composes it, with every ordinary segment replaced by this one
    // and a target nobody reaches, so the run goes on.
    json doc = {{"extends", "templates/level.json"}, {"include", {"districts/" + c.level.district + ".json"}}};
    json same = json::array();
    for (int k = 0; k < 10; ++k)
      if (k != c.segment) same.push_back({{"name", "trecho" + std::to_string(k)}, {"use", only}});
    doc["templates"] = same;
    json vars = game::levelVars(c.level);
    vars["FASE"] = c.level.key;
    vars["level"] = c.level.number;
    vars["character"] = 1;
    vars["objetivo"] = 100000;
    for (int k = 1; k <= 4; ++k) vars["scene" + std::to_string(k)] = catalogue::levelScene(c.level.number, k);
    e.setScene(s.content().loader().build(catalogue::levelScene(c.level.number, 1), doc, "segment check", vars,
                                          e.frameCount()));
    const int perSegment = countItems(*e.scene().findTemplate(only));
    ASSERT_GT(perSegment, 0);

    bot::Autoplayer bot;
    eng::Object* runner = e.scene().findPath("jogador");
    ASSERT_NE(runner, nullptr);
    // Segments lie at z = 30, 60, ...; the runner is through kSegments of them here.
    const float end = 30.0f * (kSegments + 1) + 1.0f;
    testing_support::Mishaps mishaps;
    for (int f = 0; f < 60 * 120 && runner->position().z < end && !state::player::parede; ++f) {
      // The runner starts in lane 2; the first copy is entered from the lane asked for.
      if (c.entryLane != 2 && f == 3) {
        const char* key = c.entryLane == 1 ? "a" : "d";
        e.input().queueKeyDown(key);
        e.input().queueKeyUp(key);
      }
      if (f > 30) bot.frame(e);
      e.frame(kDt);
      mishaps.after(e);
    }
    // Every failure below says where and what first cost the runner.
    const auto& m = mishaps.first();
    std::string where = c.level.district + ", " + only + ", entered from lane " + std::to_string(c.entryLane) + ": ";
    if (m.text.empty())
      where += "nothing cost the runner anything; it got to z " + std::to_string(runner->position().z);
    else if (int copy = static_cast<int>(std::floor(m.z / 30.0f)); copy > 0)
      where += "in copy " + std::to_string(copy) + " of the segment, " + m.text;
    else
      where += "before the first copy of the segment, " + m.text;
    SCOPED_TRACE(where);
    EXPECT_GE(runner->position().z, end);
    EXPECT_FALSE(state::player::parede);
    EXPECT_EQ(state::player::vida, 3);
    EXPECT_EQ(state::player::pontuacao, 3);
    EXPECT_TRUE(state::player::obstaculo) << "an obstacle hit the runner";
    EXPECT_TRUE(state::player::itens) << "an item was let pass";
    EXPECT_GE(state::player::mangas, kSegments * perSegment);
  }
  std::filesystem::remove_all(dir);
}

// Every segment of every level of the table that has its district, from each of its lanes.
std::vector<Case> cases() {
  std::vector<Case> v;
  const auto table = json::parse(testing_support::readFile(std::filesystem::path(LANERUN_DATA_DIR) / "levels.json"));
  for (const game::Level& l : game::parseLevelTable(table, "levels.json")) {
    if (l.district.empty()) continue;
    for (int k = 0; k < 10; ++k)
      for (int lane = 1; lane <= l.lanes; ++lane) v.push_back({l, k, lane});
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Districts, SegmentPassable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return i.param.level.district + "_trecho" + std::to_string(i.param.segment) + "_faixa" +
                                  std::to_string(i.param.entryLane);
                         });

}  // namespace
