// A level restarted from its result: the advert that comes during the leaving fade covers a
// game that waits for it, so the new run starts at its first frame once the advert is closed,
// however long the player takes, instead of running (and being lost) underneath.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/session.hpp"
#include "platform/core/assets.hpp"
#include "platform/headless/headless.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(AdvertOnRestart, ARestartWhoseAdvertIsClosedAfterTenSecondsStartsTheRunAtItsFirstFrame) {
  state::resetAll();
  auto dir = testing_support::tempDir("advert-restart");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 5;
    o.sets = {{"personagem", "1"}};
    game::Session s(o);
    eng::Engine& e = s.engine();
    e.setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    s.start("fase01_1");
    for (int i = 0; i < 30; ++i) e.frame(kDt);
    state::player::mangas = 1000;  // the target reached: the result shows
    for (int i = 0; i < 10; ++i) e.frame(kDt);
    ASSERT_TRUE(state::fase::atvVITORIA);
    e.queueClick("Canvas/botaoREINICIAR");
    // The advert loads during the restart's fade (five seconds at the result's slow motion).
    for (int i = 0; i < 600 && !e.ads().overlayOpen(); ++i) e.frame(kDt);
    ASSERT_TRUE(e.ads().overlayOpen());
    // What it shows is the game's to say, by pictures the game makes.
    for (const std::string& picture : {e.advertPictures().card, e.advertPictures().close})
      EXPECT_TRUE(eng::Assets::instance().has(eng::AssetKind::Picture, picture)) << "\"" << picture << "\"";
    const uint64_t level = e.scene().serial();
    const uint64_t frame = e.frameCount();

    for (int i = 0; i < 600; ++i) e.frame(kDt);  // ten seconds under the advert
    EXPECT_EQ(e.scene().serial(), level) << "the level was reloaded under the advert";
    EXPECT_EQ(e.frameCount(), frame);

    e.input().queueTap(e.advertCloseRect().center());
    e.frame(kDt);
    ASSERT_FALSE(e.ads().overlayOpen());
    // The fade goes on where it stopped, then the level loads and its run begins.
    int fade = 0;
    while (e.scene().serial() == level && fade < 600) {
      e.frame(kDt);
      ++fade;
    }
    ASSERT_NE(e.scene().serial(), level);
    EXPECT_GT(fade, 0) << "the fade was not over when the advert came";
    e.frame(kDt);  // the new run's first frame
    EXPECT_EQ(state::player::vida, 3);
    EXPECT_EQ(state::player::mangas, 0);
    EXPECT_FALSE(state::fase::atvVITORIA || state::fase::atvDERROTA);
    EXPECT_NEAR(state::player::posicao_player.z, 6.0f, 0.01f) << "the runner is where a run starts";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
