// ICOARACI played whole from the real data: by the autoplayer for every character, and with
// no input at all.

#include <gtest/gtest.h>

#include "content/level_play.hpp"
#include "platform/core/ui.hpp"
#include "support/characters.hpp"

namespace {

using content_test::kDt;
using content_test::play;

class IcoaraciByBot : public ::testing::TestWithParam<int> {};

TEST_P(IcoaraciByBot, IsWonWithThreeStarsInAMinuteOrSoAndContinuesToTheLevelSelect) {
  const int character = GetParam();
  auto r = play("fase01_" + std::to_string(character), character, true, 1000 + character);
  SCOPED_TRACE("ICOARACI, character " + std::to_string(character) + ": " + r.mishap);
  EXPECT_TRUE(r.won);
  EXPECT_FALSE(r.lost);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.stored, 4);
  EXPECT_EQ(r.atvADS, 0);
  EXPECT_GE(r.mangas, 80);
  // The bot pressed continue on the result screen.
  EXPECT_EQ(r.scene, "selectFASE");
  // A good player reaches the target in about 60 to 90 seconds of play.
  ASSERT_GT(r.winFrame, 0);
  EXPECT_GT(r.winFrame * kDt, 60.0f);
  EXPECT_LT(r.winFrame * kDt, 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Characters, IcoaraciByBot, ::testing::Values(1, 2, 3, 4), testing_support::characterCaseName);

TEST(IcoaraciWithoutInput, IsLostAndStoresNoResult) {
  auto r = play("fase01_1", 1, false, 7);
  EXPECT_TRUE(r.lost);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.atvADS, 0);
  EXPECT_LT(r.stored, 2);
  EXPECT_EQ(r.scene, "fase01_1");
}

TEST(IcoaraciWithoutInput, LosesWellBeforeTheTargetCouldBeReached) {
  auto r = play("fase01_3", 3, false, 8);
  EXPECT_TRUE(r.lost);
  EXPECT_LT(r.mangas, 40);
}

}  // namespace

namespace {

// The second level of a program run starts with the start gate already open: the street
// and the runner move from the first frame, and the level still plays the same.
TEST(IcoaraciTwice, IsWonAgainWhenPlayedRightAfterAWin) {
  state::resetAll();
  auto dir = testing_support::tempDir("twice");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 99;
    o.sets = {{"personagem", "2"}};
    game::Session s(o);
    eng::Engine& e = s.engine();
    bot::Autoplayer bot;
    for (int round = 0; round < 2; ++round) {
      s.start("fase01_2");
      int f = 0;
      for (; f < 9000 && e.scene().name() != "selectFASE"; ++f) {
        bot.frame(e);
        e.frame(kDt);
      }
      EXPECT_EQ(e.scene().name(), "selectFASE") << "round " << round;
      EXPECT_TRUE(state::fase::atvVITORIA) << "round " << round;
      EXPECT_EQ(state::player::pontuacao, 3) << "round " << round;
      EXPECT_GT(state::fase::tempo, 60.0f * (round + 1));
    }
    EXPECT_EQ(e.settings().getInt("ICOARACI"), 4);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// A runner who leaves the street (a very slow player outruns its clean-up) must still end its
// run: the catch far below stops it, and the level is lost.
TEST(IcoaraciOffTheStreet, ARunnerWhoFallsOffTheWorldLosesTheLevel) {
  state::resetAll();
  auto dir = testing_support::tempDir("level-offstreet");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "1"}};
    game::Session s(o);
    s.start("fase01_1");
    eng::Engine& e = s.engine();
    for (int i = 0; i < 120; ++i) e.frame(content_test::kDt);
    eng::Object* runner = e.scene().findWithTag("Player");
    ASSERT_NE(runner, nullptr);
    while (runner->parent()) runner = runner->parent();
    ASSERT_FALSE(state::player::parede);
    runner->translateWorld({80, 0, 0});  // far beside the street, over nothing
    for (int i = 0; i < 60 * 12 && !state::fase::atvDERROTA; ++i) e.frame(content_test::kDt);
    EXPECT_TRUE(state::player::parede);
    EXPECT_TRUE(state::fase::atvDERROTA);
    EXPECT_LT(runner->position().y, -30.0f) << "it fell to the catch under the street";
  }
  std::filesystem::remove_all(dir);
}
