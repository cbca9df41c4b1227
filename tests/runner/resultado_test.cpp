// The result's figures in the shipped level: the items against the target, the run's time,
// and the best time of the level for the character, which only a faster win replaces.

#include <gtest/gtest.h>

#include <filesystem>

#include "bot/autoplayer.hpp"
#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "runner/resultado.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(Resultado, TimesReadAsMinutesSecondsAndTenths) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{0, "0:00,0"},      {9.04f, "0:09,0"}, {65.44f, "1:05,4"},
               {59.96f, "1:00,0"}, {600, "10:00,0"},  {-1, "0:00,0"}};
  for (const Case& c : cases) EXPECT_EQ(runner::resultado::time(c.seconds), c.shown) << c.seconds;
}

struct Runs : ::testing::Test {
  Runs() {
    state::resetAll();
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 6;
    o.sets = {{"personagem", "1"}};
    session = std::make_unique<game::Session>(o);
    e().setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    session->start("fase01_1");
    frames(70);  // past the start gate of the program's first level
  }
  ~Runs() override {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
  // The autoplayer keeps the runner out of trouble, far from the target, until the test ends
  // the run.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!state::fase::atvVITORIA && !state::fase::atvDERROTA) bot.frame(e());
      e().frame(kDt);
    }
  }
  // A run of the level, won (or lost) after about `seconds`; the lines its result shows.
  std::string run(float seconds, bool win = true, const char* scene = "fase01_1") {
    e().requestLoad(scene);
    frames(1);
    frames(static_cast<int>(seconds * 60));
    if (win)
      state::player::mangas = 80;
    else
      state::fase::atvDERROTA = true;
    frames(200);  // the result, in slow motion, has faded in
    eng::Object* t = e().scene().findPath("Canvas/resultado/texto");
    EXPECT_EQ(t->get<eng::Text>()->color.a, 1.0f);
    return t->get<eng::Text>()->text;
  }
  int best(int personagem = 1) { return e().settings().getInt(keys::recorde("ICOARACI", personagem)); }

  std::filesystem::path dir = testing_support::tempDir("resultado");
  std::unique_ptr<game::Session> session;
  bot::Autoplayer bot;
};

TEST_F(Runs, TheFirstWinSetsTheBestTimeASlowerOneKeepsItAFasterOneReplacesIt) {
  EXPECT_EQ(run(10), "MANGAS: 80 / 80   TEMPO: 0:10,0\nNOVO RECORDE!");
  EXPECT_NEAR(best(), 10000, 20);
  EXPECT_EQ(run(20), "MANGAS: 80 / 80   TEMPO: 0:20,0\nRECORDE: 0:10,0");
  EXPECT_NEAR(best(), 10000, 20);
  EXPECT_EQ(run(6), "MANGAS: 80 / 80   TEMPO: 0:06,0\nNOVO RECORDE! ANTES: 0:10,0");
  EXPECT_NEAR(best(), 6000, 20);
}

TEST_F(Runs, ALossShowsItsFiguresAndTheBestButStoresNothingAndEachCharacterHasItsOwnBest) {
  auto lost = [&](const std::string& bestLine) {
    return "MANGAS: " + std::to_string(state::player::mangas) + " / 80   TEMPO: 0:03,0\n" + bestLine;
  };
  std::string shown = run(3, false);
  EXPECT_EQ(shown, lost("RECORDE: nenhum ainda"));
  EXPECT_EQ(best(), 0);
  run(8);
  shown = run(3, false);
  EXPECT_EQ(shown, lost("RECORDE: 0:08,0"));
  EXPECT_NEAR(best(), 8000, 20);
  e().settings().setInt(keys::personagem, 2);
  bot = bot::Autoplayer(2);
  EXPECT_EQ(run(12, true, "fase01_2"), "RIVOTRIL: 80 / 80   TEMPO: 0:12,0\nNOVO RECORDE!");
  EXPECT_NEAR(best(2), 12000, 20);
  EXPECT_NEAR(best(1), 8000, 20);
}

}  // namespace
