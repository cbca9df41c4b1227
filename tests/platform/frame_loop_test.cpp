// The one frame every backend runs: held while the player is away, with the real time of each
// frame otherwise, a hit felt once, the settings written when the player goes and when the run
// ends. A backend that writes down what it is asked stands in for the window and the page.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/settings.hpp"
#include "platform/core/warn.hpp"
#include "support/stores.hpp"

namespace {

using Turn = eng::FrameLoop::Turn;
using Calls = std::vector<std::string>;

struct Recording : eng::Backend {
  glm::ivec2 size{1280, 720};
  Calls calls;
  std::vector<float> timed, felt;

  glm::ivec2 frameSize() override { return size; }
  void frameTimed(float seconds) override { timed.push_back(seconds); }
  void frameRan(eng::Engine&) override { calls.push_back("ran"); }
  void feelHit(float strength) override {
    calls.push_back("hit");
    felt.push_back(strength);
  }
  void draw(eng::Engine&, float dt) override { calls.push_back(dt > 0 ? "draw" : "draw still"); }
  void present() override { calls.push_back("present"); }
  void holdSound(bool held) override { calls.push_back(held ? "sound held" : "sound on"); }
  Calls take() { return std::exchange(calls, {}); }
};

// The game's run as the loop sees it: the engine, and the real deltas it was handed.
struct Driver : eng::FrameDriver {
  eng::Engine e;
  std::vector<float> deltas;
  testing_support::Storage storage;  // the settings, in memory
  const int& saves = storage.saves;
  size_t lastFrame = SIZE_MAX;  // finished once this many frames have run
  Driver() { e.settings().open(testing_support::documentIn(storage)); }
  eng::Engine& engine() override { return e; }
  void frame(float realDelta) override {
    deltas.push_back(realDelta);
    e.frame(realDelta);
  }
  bool finished() const override { return deltas.size() >= lastFrame; }
};

TEST(FrameLoop, AwayTheGameHoldsOnItsLastPictureAndComesBackOnAFreshClock) {
  Recording b;
  Driver d;
  eng::FrameLoop loop(b, d);
  EXPECT_EQ(loop.turn(10.00, false), Turn::Ran);
  EXPECT_EQ(loop.turn(10.02, false), Turn::Ran);
  EXPECT_EQ(b.take(), (Calls{"ran", "draw", "present", "ran", "draw", "present"}));
  ASSERT_EQ(d.deltas.size(), 2u);
  EXPECT_EQ(d.deltas[0], eng::FrameLoop::kFreshDelta) << "the first frame has no clock to measure";
  EXPECT_NEAR(d.deltas[1], 0.02f, 1e-5f);
  EXPECT_EQ(b.timed.size(), 1u);
  EXPECT_EQ(d.e.screenSize(), glm::vec2(1280, 720));

  // Going away: the settings are written at once, the sound waits, the last picture shows.
  d.e.settings().setInt("som", 2);
  EXPECT_EQ(loop.turn(10.04, true), Turn::Held);
  EXPECT_EQ(d.saves, 1);
  EXPECT_EQ(b.take(), (Calls{"sound held", "draw still", "present"}));
  EXPECT_TRUE(loop.held());
  // Held, the picture is drawn again only when the surface changes or loses it.
  EXPECT_EQ(loop.turn(15, true), Turn::Held);
  EXPECT_EQ(b.take(), Calls{});
  b.size = {800, 600};
  EXPECT_EQ(loop.turn(16, true), Turn::Held);
  loop.redrawHeld();
  EXPECT_EQ(loop.turn(17, true), Turn::Held);
  EXPECT_EQ(b.take(), (Calls{"draw still", "present", "draw still", "present"}));
  EXPECT_EQ(d.deltas.size(), 2u) << "no frame of the game runs while the player is away";

  // Back: the sound goes on, and the time away is no frame's time.
  EXPECT_EQ(loop.turn(100.0, false), Turn::Ran);
  EXPECT_EQ(loop.turn(100.05, false), Turn::Ran);
  EXPECT_EQ(b.take(), (Calls{"sound on", "ran", "draw", "present", "ran", "draw", "present"}));
  EXPECT_EQ(d.deltas[2], eng::FrameLoop::kFreshDelta);
  EXPECT_NEAR(d.deltas[3], 0.05f, 1e-5f);
  EXPECT_EQ(d.e.screenSize(), glm::vec2(800, 600));
}

// A write the store refused when the player went away is tried again while the game is held,
// once a second, as it would be frame by frame: the player may close the game without coming back.
TEST(FrameLoop, HeldTheSettingsWritesTheStoreRefusedAreTriedAgain) {
  Recording b;
  Driver d;
  eng::FrameLoop loop(b, d);
  loop.turn(0, false);
  d.e.settings().setInt("som", 2);
  d.storage.refuse = true;
  eng::HeardWarnings heard;
  EXPECT_EQ(loop.turn(0.02, true), Turn::Held);
  EXPECT_EQ(d.saves, 0);
  ASSERT_EQ(heard.lines().size(), 1u);
  EXPECT_NE(heard.lines()[0].find("could not save"), std::string::npos) << heard.lines()[0];
  d.storage.refuse = false;
  EXPECT_EQ(loop.turn(0.5, true), Turn::Held);
  EXPECT_EQ(d.saves, 0) << "not every turn: once a second";
  EXPECT_EQ(loop.turn(1.5, true), Turn::Held);
  EXPECT_EQ(d.saves, 1);
  ASSERT_TRUE(d.storage.document());
  EXPECT_NE(d.storage.document()->find("\"som\":2"), std::string::npos) << *d.storage.document();
}

// Measured and scripted runs count frames: away or not, each steps by the fixed delta, though
// going away still writes the settings.
TEST(FrameLoop, AFixedStepNeverHoldsAndIgnoresTheClock) {
  Recording b;
  Driver d;
  eng::FrameLoop loop(b, d, 0.025f);
  d.e.settings().setInt("som", 2);
  EXPECT_EQ(loop.turn(3, true), Turn::Ran);
  EXPECT_EQ(loop.turn(900, true), Turn::Ran);
  EXPECT_EQ(d.deltas, (std::vector<float>{0.025f, 0.025f}));
  EXPECT_EQ(d.saves, 1);
  EXPECT_EQ(b.take(), (Calls{"ran", "draw", "present", "ran", "draw", "present"}));
  EXPECT_TRUE(b.timed.empty());
}

TEST(FrameLoop, AHitIsFeltOnceAndTheRunsLastFrameWritesTheSettings) {
  Recording b;
  Driver d;
  d.lastFrame = 3;
  eng::FrameLoop loop(b, d, 0.02f);
  loop.turn(0, false);
  d.e.impact(0.6f);  // as the rules raise it during a frame
  loop.turn(0, false);
  d.e.settings().setInt("som", 1);
  EXPECT_EQ(b.take(), (Calls{"ran", "draw", "present", "ran", "hit", "draw", "present"}));
  EXPECT_EQ(b.felt, std::vector<float>{0.6f});
  EXPECT_EQ(loop.turn(0, false), Turn::Ran);
  EXPECT_EQ(b.take(), (Calls{"ran", "draw", "present"})) << "a hit is felt once";
  EXPECT_EQ(d.saves, 1) << "the run's last frame writes what it changed";
  EXPECT_EQ(loop.turn(0, false), Turn::Over);
  EXPECT_EQ(b.take(), Calls{});
  EXPECT_EQ(d.deltas.size(), 3u);
}

}  // namespace
