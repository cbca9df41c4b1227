// The finale's director: when the giant snake comes out, freezes the world and turns back,
// when the river dolphin changes, the closing flags, and the ending it loads.

#include <string>

#include "chase/instaciar_ulmacobra.hpp"
#include "chase_fixture.hpp"
#include "state/keys.hpp"

namespace {

using chase_test::ChaseTest;
using chase_test::kDt;

class ChaseDirector : public ChaseTest {};

constexpr float kNever = -1;

// The runner at the origin; the giant snake hidden on the street ahead, facing it; the river
// dolphin 12 units short of its hidden man form.
class Finale {
 public:
  explicit Finale(float snakeAt, float limite = 2, int personagem = 3) {
    s.e.settings().setInt(keys::personagem, personagem);
    runner = s.make("player");
    runner->tag = "Player";
    snake = s.make("ulmacobra", {0, 0, snakeAt});
    snake->setRotation(eng::eulerToQuat({0, 180, 0}));
    snake->setActive(false);
    fish = s.make("boto", {20, 0, 0});
    man = s.make("boto_homem", {20, 0, 12});
    man->setActive(false);
    director = s.make("diretor")->add<chase::instaciar_ulmacobra>();
    director->limite = limite;
    director->cobra = snake;
    director->boto_peixe = fish;
    director->boto_homem = man;
  }

  testing_support::Stage s;
  eng::Object* runner = nullptr;
  eng::Object* snake = nullptr;
  eng::Object* fish = nullptr;
  eng::Object* man = nullptr;
  chase::instaciar_ulmacobra* director = nullptr;
};

// The first time something holds, seen after each frame of a run.
struct FirstTime {
  float t = kNever;
  void see(bool holds, float now) {
    if (holds && t == kNever) t = now;
  }
};

TEST_F(ChaseDirector, TheSnakeComesOutFreezesTheWorldTurnsBackAndTheFinaleEndsByTheClock) {
  struct Case {
    const char* what;
    float snakeAt, limite;
    float shown, frozen, turned, dolphin;  // about when, in seconds; kNever for not before leaving
  } cases[] = {
      // Out at 2 s, 5 units a second: within 40 after 4 s, within 7 after 10.6 s. The dolphin
      // swims its 11.5 units to within 0.5 in 3.83 s.
      {"from 60 units at 2 s", 60, 2, 2, 6, 12.6f, 11.5f / 3},
      {"from 30 units: the world freezes as it comes out", 30, 2, 2, 2, 6.6f, 11.5f / 3},
      {"from 5 units: it backs away from its first frame out", 5, 2, 2, 2, 2, 11.5f / 3},
      // The snake and the dolphin's change wait for a time that comes only as the scene leaves.
      {"with limite 28: never out, and the finale ends all the same", 60, 28, kNever, kNever, kNever, kNever},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    state::resetAll();
    Finale f(k.snakeAt, k.limite);
    FirstTime shown, frozen, turned, dolphin, warned, finished;
    float lastZ = k.snakeAt, now = 0;
    // The frame that leaves is never seen: its scene goes with it.
    for (now += kDt; f.s.frame(); now += kDt) {
      shown.see(f.snake->activeSelf(), now);
      frozen.see(state::instaciar_ulmacobra::pausa, now);
      turned.see(f.director->atv_volta, now);
      dolphin.see(f.man->activeSelf() && !f.fish->activeSelf(), now);
      warned.see(state::fase::atv_aviso_boto, now);
      finished.see(state::instaciar_ulmacobra::zerou, now);
      if (turned.t != kNever) {
        EXPECT_GT(f.snake->position().z, lastZ) << "backs away for good, at " << now;
      }
      lastZ = f.snake->position().z;
      ASSERT_LT(now, 30);
    }
    // Each within two frames after its time: the distances are measured before the frame's move.
    auto expectAbout = [](const FirstTime& got, float want, const char* what) {
      if (want == kNever) {
        EXPECT_EQ(got.t, kNever) << what;
      } else {
        EXPECT_GT(got.t, want) << what;
        EXPECT_LE(got.t, want + 2 * kDt) << what;
      }
    };
    expectAbout(shown, k.shown, "the snake shown");
    expectAbout(frozen, k.frozen, "the world frozen");
    expectAbout(turned, k.turned, "the snake turned back");
    expectAbout(dolphin, k.dolphin, "the dolphin changed");
    EXPECT_EQ(warned.t, 20 + kDt);
    EXPECT_EQ(finished.t, 25 + kDt);
    EXPECT_EQ(now, 28 + kDt) << "left";
    EXPECT_EQ(f.s.loads, std::vector<std::string>{"final5_3"});
  }
}

// Any other stored value reads as the first character: the finale never stays on its cover.
TEST_F(ChaseDirector, LoadsTheStoredCharactersEndingAndTheFirstCharactersForAnyOtherValue) {
  const char* endings[] = {"final5_1", "final5_1", "final5_2", "final5_3", "final5_4", "final5_1"};
  for (int p = 0; p <= 5; ++p) {
    SCOPED_TRACE(testing::Message() << "character " << p);
    state::resetAll();
    Finale f(60, 2, p);
    f.s.framesUntilLoad(chase_test::framesIn(30));
    EXPECT_EQ(f.s.loads, std::vector<std::string>{endings[p]});
  }
}

TEST_F(ChaseDirector, ARunnerCaughtDuringTheFinaleLeavesTheDirectorRunningToTheEnding) {
  Finale f(60);
  f.s.framesUntilLoad(chase_test::framesIn(10));
  f.s.e.scene().destroy(f.runner);  // as a striking snake's catch does, at the end of a frame
  f.s.frame();
  const float distance = f.director->distancia;
  f.s.framesUntilLoad(chase_test::framesIn(1));
  EXPECT_EQ(f.director->distancia, distance) << "the last distance measured stands";
  f.s.framesUntilLoad(chase_test::framesIn(20));
  EXPECT_EQ(f.s.loads, std::vector<std::string>{"final5_3"});
}

}  // namespace
