// The striking snake: who is caught, who is only stopped and who escapes, a frame longer than
// the catch window, and the slide after the strike.

#include <utility>
#include <vector>

#include "chase/cobra_atacando.hpp"
#include "chase_fixture.hpp"

namespace {

using chase_test::ChaseTest;
using chase_test::kDt;

class StrikingSnake : public ChaseTest {};

// A runner tagged "Player" and a snake striking lane 2, its caught figure hidden below it.
class Strike {
 public:
  Strike() {
    runner = s.make("player");
    runner->tag = "Player";
    snake = s.make("cobra", {0, 0, 40});
    morto = s.make("morto", {}, snake);
    morto->setActive(false);
    striker = snake->add<chase::cobra_atacando>();
    striker->anim = snake->add<eng::Animation>();
    striker->morto = morto;
    striker->dir = 2;
  }

  testing_support::Stage s;
  eng::Object* runner = nullptr;
  eng::Object* snake = nullptr;
  eng::Object* morto = nullptr;
  chase::cobra_atacando* striker = nullptr;
};

TEST_F(StrikingSnake, CatchesTheRunnerInItsLaneStopsOneWhoEntersItAfterwardsAndMissesTheRest) {
  struct Case {
    const char* what;
    float dt;
    std::vector<std::pair<float, int>> lanes;  // from this time on, the runner is in this lane
    bool caught;                               // destroyed, its caught figure shown
    bool stopped;
  } cases[] = {
      {"in the lane all along", kDt, {{0, 2}}, true, true},
      {"leaves before 1.9 s", kDt, {{0, 2}, {1.5f, 1}}, false, false},
      {"enters between 2 and 3 s", kDt, {{0, 3}, {2.5f, 2}}, false, true},
      {"enters after 3 s", kDt, {{0, 3}, {3.25f, 2}}, false, false},
      {"in another lane all along", kDt, {{0, 1}}, false, false},
      // Frames of 1/8 s read 1.875 and then 2: no frame falls inside 1.9..2.
      {"in the lane, frames longer than the catch window", 1.0f / 8, {{0, 2}}, false, true},
      {"frames longer than the catch window, leaves before the hold's first frame",
       1.0f / 8,
       {{0, 2}, {2.0625f, 1}},
       false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    state::resetAll();
    Strike st;
    eng::Handle<eng::Object> runner = st.runner;
    float elapsed = 0;
    while (elapsed < 4) {
      elapsed += k.dt;
      // The lane the runner holds in this frame.
      for (auto [from, lane] : k.lanes)
        if (elapsed > from) state::player::posicao = lane;
      st.s.frame(k.dt);
    }
    EXPECT_EQ(!runner, k.caught);
    EXPECT_EQ(st.morto->activeSelf(), k.caught);
    EXPECT_EQ(state::player::parede, k.stopped);
  }
}

TEST_F(StrikingSnake, AfterTheStrikeItSlidesAFifthOfAUnitEveryFrameWhateverTheFrameLasts) {
  for (float dt : {kDt, 1.0f / 8}) {
    SCOPED_TRACE(testing::Message() << "frames of " << dt << " s");
    state::resetAll();
    state::player::posicao = 1;
    Strike st;
    eng::Animation* a = st.snake->get<eng::Animation>();
    for (st.s.frame(dt); st.striker->tempo <= 2; st.s.frame(dt)) {
      EXPECT_EQ(st.snake->position().z, 40);
      EXPECT_EQ(a->current(), "cobra_ataque");
    }
    // The frame that passed 2 s already slid once.
    EXPECT_NEAR(st.snake->position().z, 40 - 0.2f, 1e-4f);
    for (int i = 2; i <= 10; ++i) {
      st.s.frame(dt);
      EXPECT_NEAR(st.snake->position().z, 40 - 0.2f * i, 1e-4f);
    }
    EXPECT_EQ(a->current(), "cobra_andando");
    EXPECT_TRUE(st.s.count("cobra")) << "it is never removed by itself";
  }
}

}  // namespace
