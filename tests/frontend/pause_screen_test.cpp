// The game's pause screen in the shipped scenes: P, Escape or the level's pause button stop
// the game on it; CONTINUAR goes on where it stopped, REINICIAR starts the level over, MENU
// goes to the level select, the switches switch; on a screen that runs on its own clock the
// clock waits too.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

struct PauseScreen : ::testing::Test {
  void start(const std::string& scene) {
    state::resetAll();
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 2;
    o.sets = {{"personagem", "1"}, {"som", "2"}, {"musica", "2"}, {"aviso", "2"}};
    session = std::make_unique<game::Session>(o);
    e().setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    session->start(scene);
  }
  ~PauseScreen() override {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(kDt);
  }
  void key(const char* k) {
    e().input().queueKeyDown(k);
    e().input().queueKeyUp(k);
  }
  bool shown() {
    eng::Object* t = e().scene().findPath("pausa/tela");
    return t && t->activeInHierarchy();
  }
  float runner() { return state::player::posicao_player.z; }

  std::filesystem::path dir = testing_support::tempDir("pause-screen");
  std::unique_ptr<game::Session> session;
};

TEST_F(PauseScreen, ALevelStandsStillUnderItsPauseAndGoesOnWhereItStopped) {
  start("fase01_1");
  frames(120);
  const char* ways[] = {"p", "escape", "button"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    if (std::string(way) == "button")
      e().queueClick("Canvas/pausa");
    else
      key(way);
    frames(1);
    ASSERT_TRUE(shown());
    const float z = runner(), gate = state::fase::tempo;
    const int items = state::player::mangas;
    frames(300);  // five seconds
    EXPECT_TRUE(e().paused());
    EXPECT_EQ(runner(), z);
    EXPECT_EQ(state::fase::tempo, gate);
    EXPECT_EQ(state::player::mangas, items);
    // A swipe under the pause reaches nothing: the lane stays.
    const int lane = state::player::posicao;
    e().input().queuePointer({eng::PointerInput::Type::Down, 0, {900, 300}});
    frames(1);
    e().input().queuePointer({eng::PointerInput::Type::Move, 0, {300, 300}});
    frames(1);
    e().input().queuePointer({eng::PointerInput::Type::Up, 0, {300, 300}});
    key("a");
    frames(2);
    EXPECT_EQ(state::player::posicao, lane);
    e().queueClick("pausa/tela/continuar");
    frames(2);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(e().paused());
    EXPECT_GT(state::fase::tempo, gate) << "the level goes on";
    frames(60);
  }
}

TEST_F(PauseScreen, TheSwitchesSwitchAndTheLevelsWaysOutLeadWhereTheySay) {
  start("fase01_1");
  frames(60);
  key("p");
  frames(2);
  e().queueClick("pausa/tela/som");
  e().queueClick("pausa/tela/musica");
  frames(2);
  EXPECT_EQ(e().settings().getInt(keys::som), keys::kOff);
  EXPECT_EQ(e().settings().getInt(keys::musica), keys::kOff);
  EXPECT_EQ(e().scene().findPath("pausa/tela/som")->get<eng::RawImage>()->texture.name, "som_desligado");
  EXPECT_EQ(e().scene().findPath("pausa/tela/musica")->get<eng::RawImage>()->texture.name, "musica_desligada");
  EXPECT_EQ(e().scene().findPath("musica")->get<eng::AudioSource>()->volume(), 0.0f)
      << "switched off, the level's music falls silent under the pause";

  // REINICIAR: the same level from its start, not paused.
  const uint64_t level = e().scene().serial();
  e().queueClick("pausa/tela/reiniciar");
  frames(2);
  EXPECT_NE(e().scene().serial(), level);
  EXPECT_EQ(e().scene().name(), "fase01_1");
  EXPECT_FALSE(e().paused());
  EXPECT_NEAR(runner(), 6.0f, 0.2f);
  EXPECT_FALSE(e().ads().overlayOpen());

  // MENU: the level select.
  frames(30);
  key("escape");
  frames(2);
  e().queueClick("pausa/tela/menu");
  frames(2);
  EXPECT_EQ(e().scene().name(), "selectFASE");
  EXPECT_FALSE(e().paused());
}

TEST_F(PauseScreen, AScreenOnItsOwnClockWaitsUnderThePauseAndHasNoWayOutButOn) {
  start("slogan");
  frames(60);
  key("p");
  frames(1);
  ASSERT_TRUE(shown());
  EXPECT_EQ(e().scene().findPath("pausa/tela/reiniciar"), nullptr);
  EXPECT_EQ(e().scene().findPath("pausa/tela/menu"), nullptr);
  frames(600);  // ten seconds: the logo would have moved on after eight
  EXPECT_EQ(e().scene().name(), "slogan");
  key("p");
  frames(8 * 60);
  EXPECT_EQ(e().scene().name(), "inicio");
}

}  // namespace
