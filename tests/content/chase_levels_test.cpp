// The chase levels played from the real data with no input at all: the run is lost, and the
// striking snakes really reach a runner who stays in its lane.

#include <gtest/gtest.h>

#include <string>

#include "content/level_play.hpp"

namespace {

using content_test::kDt;

struct IdleRun {
  bool lost = false, won = false;
  bool caught = false;  // the caught figure showed and the runner's body was gone
  float until = 0;      // seconds of play when the run ended
};

// The level scene with no input, until it is lost or won or for at most maxFrames.
IdleRun playIdle(const std::string& scene, unsigned long long seed, long long maxFrames = 3000) {
  state::resetAll();
  auto dir = testing_support::tempDir("chase-" + scene + "-" + std::to_string(seed));
  IdleRun out;
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = seed;
    o.sets = {{"personagem", "2"}};
    game::Session s(o);
    s.start(scene);
    testing_support::Hooks r(s.engine());
    r.after = [&](eng::Engine& e) {
      if (e.scene().find("morto") && !e.scene().findWithTag("Player")) out.caught = true;
    };
    r.stop = [](eng::Engine&) { return state::fase::atvDERROTA || state::fase::atvVITORIA; };
    headless::run(r, kDt, maxFrames);
    out.lost = state::fase::atvDERROTA;
    out.won = state::fase::atvVITORIA || state::fase::atvVITORIA_FINAL || state::instanciarPLANO::atv_final;
    out.until = state::fase::tempo;
  }
  std::filesystem::remove_all(dir);
  return out;
}

class ChaseLevelWithoutInput : public ::testing::TestWithParam<const char*> {};

TEST_P(ChaseLevelWithoutInput, IsLost) {
  for (unsigned long long seed = 1; seed <= 3; ++seed) {
    IdleRun r = playIdle(std::string(GetParam()) + "_2", seed);
    EXPECT_TRUE(r.lost) << "seed " << seed;
    EXPECT_FALSE(r.won) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ChaseLevelWithoutInput, ::testing::Values("fase09", "fase10", "fase11", "fase12"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// A runner who stays in the middle lane mostly runs into a wall first; over a few seeds one
// lives to the first strike in its lane, and the striking snake takes it.
TEST(ChaseLevelWithoutInputCaught, OverAFewSeedsOneRunIsLostToAStrike) {
  int catches = 0;
  for (unsigned long long seed = 1; seed <= 8; ++seed) {
    IdleRun r = playIdle("fase09_2", seed);
    EXPECT_TRUE(r.lost) << "seed " << seed;
    if (r.caught) {
      ++catches;
      // The first strike falls some 15 s in.
      EXPECT_GT(r.until, 14.0f) << "seed " << seed;
    }
  }
  EXPECT_GE(catches, 1);
}

}  // namespace
