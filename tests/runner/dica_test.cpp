// The first-run hint in the shipped level: it shows how to move (the gesture to fingers, the
// keys to a keyboard) until the runner first changes lane, then goes for good; it takes no
// input.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

// One headless session in the shipped level, with a fixed seed and its data in the given
// directory. The screen size and touch setting are applied before start, so the level loads with
// them in place.
struct Level {
  explicit Level(bool touch, const std::filesystem::path& dir) {
    // The run's state lives outside the session, so values left by an earlier test, such as the
    // lane or the mangas count, must be cleared first.
    state::resetAll();
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 4;
    o.sets = {{"personagem", "3"}};
    session = std::make_unique<game::Session>(o);
    e().setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    e().setTouchScreen(touch);
    session->start("fase01_3");
  }
  eng::Engine& e() { return session->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(kDt);
  }
  eng::Object* hint(const char* path = "") { return e().scene().findPath(std::string("Canvas/dica") + path); }
  // Nothing is checked for null here: the path must name an existing object that has a Graphic.
  float alpha(const char* path) { return hint(path)->get<eng::Graphic>()->color.a; }
  std::unique_ptr<game::Session> session;
};

TEST(Dica, TheFirstLevelShowsHowToMoveUntilTheFirstLaneChangeAndNeverAgain) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keyboard");
    auto dir = testing_support::tempDir("dica");
    {
      // The inner scope ends the session before its data directory is removed.
      Level lv(touch, dir);
      lv.frames(90);
      ASSERT_TRUE(lv.hint()->activeInHierarchy());
      EXPECT_EQ(lv.hint("/dedo")->activeInHierarchy(), touch);
      EXPECT_EQ(lv.hint("/teclado")->activeInHierarchy(), !touch);
      const char* words = touch ? "/dedo/texto" : "/teclado/texto";
      EXPECT_EQ(lv.hint(words)->get<eng::Text>()->text, touch ? "Deslize para desviar" : "A/D, espaço, S");
      EXPECT_EQ(lv.alpha(words), 1.0f);
      EXPECT_FALSE(lv.hint()->get<eng::Graphic>()->raycastTarget) << "it takes no tap";
      EXPECT_NE(lv.e().settings().getInt(keys::dica), keys::kDone);

      // Press and release are queued together, and two frames are enough for the lane to change to
      // 1 and the hint to be marked done.
      lv.e().input().queueKeyDown("a");
      lv.e().input().queueKeyUp("a");
      lv.frames(2);
      ASSERT_EQ(state::player::posicao, 1);
      EXPECT_EQ(lv.e().settings().getInt(keys::dica), keys::kDone);
      // The mark comes at once but the fade takes time, so a second of frames passes before the
      // hint must be inactive.
      lv.frames(60);
      EXPECT_FALSE(lv.hint()->activeInHierarchy()) << "faded away";

      // The next level: no hint.
      lv.e().requestLoad("fase01_3");
      lv.frames(90);
      EXPECT_FALSE(lv.hint()->activeInHierarchy());
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(Dica, ARunThatEndsBeforeAnyLaneChangeLeavesTheHintForTheNextLevel) {
  auto dir = testing_support::tempDir("dica-again");
  {
    Level lv(false, dir);
    lv.frames(60);
    // Setting the count directly brings on the result without any key, so the hint leaves the
    // screen while its setting stays unmarked.
    state::player::mangas = 1000;  // a result, with no lane change
    lv.frames(90);
    EXPECT_LE(lv.alpha("/teclado/texto"), 0.0f) << "out of the way of the result";
    EXPECT_NE(lv.e().settings().getInt(keys::dica), keys::kDone);
    // The reload happens in the same session, so the unmarked setting alone decides that the hint
    // returns at full alpha.
    lv.e().requestLoad("fase01_3");
    lv.frames(90);
    EXPECT_TRUE(lv.hint()->activeInHierarchy());
    EXPECT_EQ(lv.alpha("/teclado/texto"), 1.0f);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
