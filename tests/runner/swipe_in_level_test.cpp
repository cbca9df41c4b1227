// The swipe in the shipped levels, where the runner's behaviour is made (and updates) before
// the swipe field's: a quick flick, moved in one frame and lifted in the next, moves the runner
// in every direction; and the runner's test fixture is made in the same order.

#include <gtest/gtest.h>

#include <string>

#include "game/session.hpp"
#include "runner/runner_fixture.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

namespace sp = state::player;
using runner_test::RunnerLevel;

constexpr float kDt = 1.0f / 60.0f;

// A shipped level scene, played headless from its first frame.
class ShippedLevel {
 public:
  explicit ShippedLevel(const std::string& scene) : dir_(testing_support::tempDir("swipe-" + scene)) {
    state::resetAll();
    game::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    o.seed = 1;
    o.sets = {{"personagem", "1"}};
    session_ = std::make_unique<game::Session>(o);
    session_->start(scene);
  }
  ~ShippedLevel() {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  eng::Engine& e() { return session_->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e().frame(kDt);
  }
  void pointer(eng::PointerInput::Type t, glm::vec2 at) { e().input().queuePointer({t, 0, at}); }

  // Where the runner's and the swipe field's behaviours stand in the update order.
  size_t orderOf(const std::string& type) {
    const auto& list = e().scene().behaviours();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->typeName() == type) return i;
    return list.size();
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<game::Session> session_;
};

TEST(RunnerFixture, MakesTheRunnerAndTheSwipeFieldInTheShippedOrder) {
  ShippedLevel level("fase01_1");
  const size_t runner = level.orderOf("player"), field = level.orderOf("FixedTouchField");
  ASSERT_LT(runner, level.e().scene().behaviours().size());
  ASSERT_LT(field, level.e().scene().behaviours().size());
  RunnerLevel fixture;
  EXPECT_EQ(fixture.updateOrder(fixture.runner) < fixture.updateOrder(fixture.field), runner < field);
}

// Down in one frame, 240 pixels in the next (past the platform's drag threshold at once), up
// in the one after: the move is seen in its frame and the lift takes nothing back. Left and
// the jump and slide in a two-lane level; right in a three-lane one.
TEST(QuickFlick, MovesTheRunnerInEveryDirectionInAShippedLevel) {
  enum Act { kLeft, kRight, kSlide, kJump };
  struct Case {
    const char* scene;
    glm::vec2 d;
    Act act;
  } cases[] = {
      {"fase01_1", {-240, 0}, kLeft},
      {"fase05_1", {240, 0}, kRight},
      {"fase01_1", {0, -240}, kSlide},
      {"fase01_1", {0, 240}, kJump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << ", flick (" << c.d.x << ", " << c.d.y << ")");
    ShippedLevel level(c.scene);
    // Half a second in: the runner stands on the runway, the start gate still shut.
    level.frames(30);
    ASSERT_EQ(sp::posicao, 2);
    const glm::vec2 at{640, 400};
    level.pointer(eng::PointerInput::Type::Down, at);
    level.frames(1);
    level.pointer(eng::PointerInput::Type::Move, at + c.d);
    level.frames(1);
    level.pointer(eng::PointerInput::Type::Up, at + c.d);
    level.frames(1);
    EXPECT_EQ(sp::posicao, c.act == kLeft ? 1 : c.act == kRight ? 3 : 2);
    EXPECT_EQ(sp::tempo_animacao_derrapando < 0.1f, c.act == kSlide);
    EXPECT_EQ(sp::tempo_animacao < 0.1f, c.act == kJump);
  }
}

}  // namespace
