// The content pipeline's figures against the game: data/rules.json is what the game exports,
// and what the Python worked out from it (data/tuning.json: the snake's calm, the strike
// ground, the route check's reaches) still matches the rules as they are, and as they play.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bot/autoplayer.hpp"
#include "bot/margins.hpp"
#include "chase/cobra_atacando.hpp"
#include "game/rules_document.hpp"
#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/rules.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

using nlohmann::json;

const std::filesystem::path kData = LANERUN_DATA_DIR;

json readJson(const std::string& rel) { return json::parse(testing_support::readFile(kData / rel)); }

// The first component of that type anywhere in a data document, or null.
const json* componentOf(const json& doc, const std::string& type) {
  if (doc.is_object() && doc.value("type", "") == type) return &doc;
  if (doc.is_structured())
    for (const json& v : doc)
      if (const json* found = componentOf(v, type)) return found;
  return nullptr;
}

TEST(RulesFile, IsWhatTheGameExports) {
  EXPECT_EQ(testing_support::readFile(kData / "rules.json"), game::rulesDocument())
      << "data/rules.json is not what the game's rules say: write it again with "
         "build/src/lanerun --print-rules > data/rules.json, then run python3 tools/content/build.py";
}

// The numbers are written so that they read back as the very numbers the rules compare with,
// in their own type: a float's 1.3 is 1.3 in the file, and 1.3 read back as a float is it.
TEST(RulesFile, NumbersReadBackAsTheRulesOwn) {
  const json r = json::parse(game::rulesDocument());
  struct Case {
    const char* owner;
    const char* name;
    double value;  // the constant, exactly
    bool isFloat;
  } cases[] = {
      {"obstaculoALTO", "reach", state::obstaculoALTO::kReach, true},
      {"instanciarPLANO", "segment_interval", state::instanciarPLANO::kSegmentInterval, true},
      {"player", "slide_window", state::player::kSlideWindow, true},
      {"cobra_atacando", "catch_from", state::cobra_atacando::kCatchFrom, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.owner) + "." + c.name);
    double read = r["rules"][c.owner][c.name].get<double>();
    if (c.isFloat)
      EXPECT_EQ(static_cast<float>(read), static_cast<float>(c.value));
    else
      EXPECT_EQ(read, c.value);
  }
  // And as the shortest decimal: the file says 1.3, not the double nearest the float.
  EXPECT_NE(game::rulesDocument().find("\"reach\": 1.3\n"), std::string::npos);
}

// The calm makes an attack cycle last whole segments of running, so that every strike falls
// at the same place of a segment. A cycle ends in the frame after its time is up, so at 60
// frames a second it runs a frame long: within a tenth of a unit short of the segments, and
// never past them, or the strikes would drift along the street from cycle to cycle.
TEST(Tuning, TheSnakesCalmMakesACycleWholeSegmentsOfRunning) {
  const json chase = readJson("tuning.json")["chase"];
  const json template_ = readJson("templates/perseguicao.json");
  const json* body = componentOf(template_, "corpo_cobra");
  ASSERT_NE(body, nullptr);
  const float calm = chase["intervalo"].get<float>();
  // The body in the chase's template has the calm the tuning names.
  EXPECT_EQ((*body)["intervalo"].get<float>(), calm);

  const double cycle = calm + state::corpo_cobra::kCycleAfter + 1.0 / 60;
  const double run = cycle * state::player::kRunSpeed;
  const double segments = chase["segments_per_cycle"].get<int>() * state::instanciarPLANO::kSegmentLength;
  EXPECT_LE(run, segments);
  EXPECT_GT(run, segments - 0.1) << "a cycle of " << cycle << " s runs " << run << " units";
}

// Where the runner is, in its segment, while a striking snake can catch it: from the catch to
// the end of the hold, in every cycle, in a level entered fresh and in one entered with the
// start gate already open. Each must lie in the strike ground that the layouts keep open.
struct StrikePlaces {
  std::vector<float> at;  // the runner's place in its segment, one per frame of a strike
  int strikes = 0;        // striking snakes seen
};

StrikePlaces playChase(const std::string& scene, bool gateOpen, long long frames) {
  state::resetAll();
  // After another level the start gate is long open: fase.tempo only grows.
  if (gateOpen) state::fase::tempo = 10;
  auto dir = testing_support::tempDir("strike-" + scene + (gateOpen ? "-open" : "-fresh"));
  StrikePlaces out;
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 4;
    o.sets = {{"personagem", "1"}};
    game::Session s(o);
    s.start(scene);
    bot::Autoplayer bot;
    testing_support::Hooks r(s.engine());
    r.before = [&](eng::Engine& e) { bot.frame(e); };
    std::vector<const chase::cobra_atacando*> seen;
    r.after = [&](eng::Engine& e) {
      for (auto& o : e.scene().objects()) {
        auto* snake = o->get<chase::cobra_atacando>();
        if (!snake || o->pendingDestroy()) continue;
        if (std::find(seen.begin(), seen.end(), snake) == seen.end()) seen.push_back(snake);
        if (snake->tempo > state::cobra_atacando::kCatchFrom && snake->tempo < state::cobra_atacando::kHoldUntil)
          out.at.push_back(
              std::fmod(state::player::posicao_player.z, static_cast<float>(state::instanciarPLANO::kSegmentLength)));
      }
    };
    // A stopped or won run no longer shows where the strikes fall for a runner on its way.
    r.stop = [](eng::Engine&) { return state::player::parede || state::fase::atvVITORIA; };
    headless::run(r, 1.0f / 60, frames);
    out.strikes = static_cast<int>(seen.size());
  }
  std::filesystem::remove_all(dir);
  return out;
}

TEST(Tuning, EveryStrikeFallsInTheStrikeGround) {
  const json ground = readJson("tuning.json")["chase"]["strike_ground"];
  const float lo = ground[0].get<float>(), hi = ground[1].get<float>();
  const float length = static_cast<float>(state::instanciarPLANO::kSegmentLength);
  // The ground is where the lane points carry the runner. The runner steers to its point in
  // steps of 20 units a second without clamping and publishes its place before it steps, so
  // the place it publishes trails the point's by up to a frame's step and run (0.43 at 60
  // frames a second).
  const float slack = 0.5f;
  for (bool gateOpen : {false, true}) {
    SCOPED_TRACE(gateOpen ? "entered with the start gate open" : "entered fresh");
    StrikePlaces p = playChase("fase09_1", gateOpen, 4200);
    EXPECT_GE(p.strikes, 3) << "the run must live through three strikes to show their places";
    ASSERT_FALSE(p.at.empty());
    for (float z : p.at) {
      // The ground runs past the segment's end into the next one.
      bool inside = (z >= lo - slack) || (z + length <= hi + slack);
      EXPECT_TRUE(inside) << "a strike falls at " << z << " of its segment, outside " << lo << " .. " << hi;
    }
  }
}

// The route check's model of the runner and the autoplayer, against the rules and the
// autoplayer's margins: a lane change runs as far as the autoplayer counts it, and what
// shuts or holds a lane shuts or holds it at least as long as the rules and the autoplayer do.
TEST(Tuning, TheRouteChecksReachesCoverTheRulesAndTheAutoplayer) {
  const json route = readJson("tuning.json")["route"];
  auto at = [&](const char* k) { return route[k].get<float>(); };
  EXPECT_EQ(at("plan_step"), bot::kStep);
  // A lane change as the autoplayer counts it: whole steps of its plan.
  const float steer = at("lane_width") / bot::kSteer;
  const float change = std::ceil(steer * bot::kRun / bot::kStep) * bot::kStep;
  EXPECT_EQ(at("lane_change"), change);
  EXPECT_GE(at("wall_before"), bot::kWallBefore);
  EXPECT_GE(at("wall_after"), bot::kWallAfter);
  EXPECT_GE(at("sofa"), state::Sofa::kReach);
  // The jump over a low obstacle: from before the furthest start the autoplayer plans a lock
  // for, to past where the rules let the nearest start's runner change lane again.
  EXPECT_GE(at("low_held_before"), bot::kJumpFrom + bot::kJumpLockBefore);
  EXPECT_GE(at("low_held_after"), state::player::kJumpWindow * bot::kRun - bot::kJumpTo);
  EXPECT_GE(at("low_held_after"), bot::kJumpLockAfter);
}

}  // namespace
