// The snake body: its attack cycle, the crosswise pairing of warning and striking snake, the
// draw of each cycle, a frame that steps over the warning, the swallow, and the finale's hold.

#include <set>

#include "chase/corpo_cobra.hpp"
#include "chase_fixture.hpp"

namespace {

using chase_test::ChaseTest;
using chase_test::framesIn;
using chase_test::kDt;

// The strike position at z 10, the body resting 15 behind it at z 25, facing world +z; the
// three warnings and striking snakes are bare templates, told apart by name.
class Body {
 public:
  static constexpr float kStrikeZ = 10, kRestZ = 25;

  Body() {
    pos2 = s.make("pos_2", {0, 0, kStrikeZ});
    self = s.make("corpo", {0, 0, kRestZ});
    own = self->add<eng::Animation>();
    second = s.make("cabeca", {}, self)->add<eng::Animation>();
    body = self->add<chase::corpo_cobra>();
    body->anim2 = second;
    body->pos_2 = pos2;
    body->cobra1 = s.templ("cobra1");
    body->cobra2 = s.templ("cobra2");
    body->cobra3 = s.templ("cobra3");
    body->ind_cobra1 = s.templ("ind_cobra1");
    body->ind_cobra2 = s.templ("ind_cobra2");
    body->ind_cobra3 = s.templ("ind_cobra3");
    body->intervalo = 1;
  }
  int warnings() const { return s.count("ind_cobra1") + s.count("ind_cobra2") + s.count("ind_cobra3"); }
  int strikers() const { return s.count("cobra1") + s.count("cobra2") + s.count("cobra3"); }
  float z() const { return self->position().z; }
  // Frames until the cycle clock reads at least t.
  void until(float t) {
    while (body->tempo2 < t) s.frame();
  }

  testing_support::Stage s;
  eng::Object* pos2 = nullptr;
  eng::Object* self = nullptr;
  eng::Animation* own = nullptr;
  eng::Animation* second = nullptr;
  chase::corpo_cobra* body = nullptr;
};

constexpr float kStrikeZ = Body::kStrikeZ, kRestZ = Body::kRestZ;

class SnakeBody : public ChaseTest {};

TEST_F(SnakeBody, OneAttackCycleClosesInWarnsOnceReArmsStrikesAheadFallsBackAndStartsAgain) {
  // intervalo 1: close in over 1..14 s at 5 units a second (15 units take 3 s), warning in
  // 3..4, re-arm in 5..6, strike after 8, fall back over 14..17, new cycle after 17.
  struct Check {
    float tempo2;
    float z;
    int warnings, strikers;  // made so far in this cycle
    bool armed;
  };
  const Check cycle[] = {
      {0.5f, kRestZ, 0, 0, true},     {1.0f, kRestZ, 0, 0, true},   {2.0f, 20, 0, 0, true},
      {3.0f, 15, 0, 0, true},         {3.5f, 12.5f, 1, 0, false},   {4.5f, kStrikeZ, 1, 0, false},
      {5.5f, kStrikeZ, 1, 0, true},   {8.0f, kStrikeZ, 1, 0, true}, {8.5f, kStrikeZ, 1, 1, false},
      {14.0f, kStrikeZ, 1, 1, false}, {15.5f, 17.5f, 1, 1, false},  {17.0f, kRestZ, 1, 1, false},
  };
  Body b;
  b.s.frame();
  b.body->sorteio = 2;
  int cycles = 0, warningsBefore = 0, strikersBefore = 0, checked = 0;
  float last = b.body->tempo2;
  while (cycles < 2) {
    const int w = b.warnings(), k = b.strikers();
    ASSERT_TRUE(b.s.frame());
    if (b.body->tempo2 < last) {
      // The cycle restarted: armed, with a fresh variant.
      ++cycles;
      EXPECT_TRUE(b.body->atv_inst);
      EXPECT_GE(b.body->sorteio, 1);
      EXPECT_LE(b.body->sorteio, 3);
      warningsBefore = b.warnings();
      strikersBefore = b.strikers();
      b.body->sorteio = 2;
    }
    last = b.body->tempo2;
    // Each copy appears where the body stands: the warning beside it, the striking snake 43
    // units ahead, both on the street's centre line and unrotated.
    if (b.warnings() > w) {
      eng::Object* c = b.s.last("ind_cobra2");
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->position(), glm::vec3(0, 0, b.z()));
      EXPECT_EQ(c->rotation(), glm::quat(1, 0, 0, 0));
    }
    if (b.strikers() > k) {
      eng::Object* c = b.s.last("cobra2");
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->position(), glm::vec3(0, 0, b.z() + 43));
      EXPECT_EQ(c->rotation(), glm::quat(1, 0, 0, 0));
    }
    for (const Check& c : cycle) {
      if (b.body->tempo2 != c.tempo2) continue;
      SCOPED_TRACE(testing::Message() << "cycle " << cycles + 1 << " at " << c.tempo2 << " s");
      EXPECT_NEAR(b.z(), c.z, 1e-4f);
      EXPECT_EQ(b.warnings() - warningsBefore, c.warnings);
      EXPECT_EQ(b.strikers() - strikersBefore, c.strikers);
      EXPECT_EQ(b.body->atv_inst, c.armed);
      EXPECT_EQ(b.body->pos_inicial, kRestZ);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 2 * static_cast<int>(std::size(cycle)));
  EXPECT_EQ(b.warnings(), 2);
  EXPECT_EQ(b.strikers(), 2);
}

TEST_F(SnakeBody, TheWarningAndTheStrikingSnakeArePairedCrosswise) {
  struct Case {
    int sorteio;
    const char* warning;
    const char* striker;
  } cases[] = {{1, "ind_cobra3", "cobra1"}, {2, "ind_cobra2", "cobra2"}, {3, "ind_cobra1", "cobra3"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << k.sorteio);
    Body b;
    b.s.frame();
    b.body->sorteio = k.sorteio;
    b.until(8.5f);
    EXPECT_EQ(b.s.count(k.warning), 1);
    EXPECT_EQ(b.s.count(k.striker), 1);
    EXPECT_EQ(b.warnings(), 1);
    EXPECT_EQ(b.strikers(), 1);
  }
}

TEST_F(SnakeBody, EveryCycleDrawsOneOfTheThreeVariants) {
  Body b;
  b.s.e.random().seed(7);
  b.body->intervalo = 0;
  std::multiset<int> drawn;
  b.s.frame();
  drawn.insert(b.body->sorteio);
  for (float last = b.body->tempo2; drawn.size() < 60;) {
    b.s.frame(1.0f / 8);
    if (b.body->tempo2 < last) drawn.insert(b.body->sorteio);
    last = b.body->tempo2;
  }
  for (int v : drawn) EXPECT_TRUE(v >= 1 && v <= 3) << v;
  for (int v = 1; v <= 3; ++v) EXPECT_GT(drawn.count(v), 5u) << "variant " << v;
}

TEST_F(SnakeBody, AFrameThatStepsOverTheWarningLeavesTheStrikeArmed) {
  Body b;
  b.s.frame();
  b.until(2.75f);
  // One frame of 1.25 s, from 2.75 to 4: the whole warning window (3..4) passes unseen.
  b.s.e.setTimeScale(4);
  b.s.frame(0.3125f);
  b.s.e.setTimeScale(1);
  ASSERT_EQ(b.body->tempo2, 4.0f);
  EXPECT_EQ(b.warnings(), 0);
  EXPECT_TRUE(b.body->atv_inst);
  b.until(8.5f);
  EXPECT_EQ(b.warnings(), 0);
  EXPECT_EQ(b.strikers(), 1);
}

TEST_F(SnakeBody, AStoppedRunHaltsTheBodyAndItSwallowsFreezingItsSecondAnimationFirst) {
  struct Case {
    const char* what;
    bool fase_final2;
    bool chaseLevelWon;
    bool swallows;
  } cases[] = {
      {"attacking", true, false, true},
      {"without the attack cycle", false, false, true},
      {"after a chase level was won", true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    state::resetAll();
    Body b;
    b.body->fase_final2 = k.fase_final2;
    b.s.frame();
    b.until(2.0f);  // closing in, when attacking
    const float stoppedAt = b.z();
    state::player::parede = true;
    state::fase::atvVITORIA_FINAL = k.chaseLevelWon;
    int secondFrozenAt = 0, ownFrozenAt = 0;
    for (int frame = 1; frame <= framesIn(10); ++frame) {
      b.s.frame();
      if (!b.second->enabled && !secondFrozenAt) secondFrozenAt = frame;
      if (!b.own->enabled && !ownFrozenAt) ownFrozenAt = frame;
    }
    EXPECT_EQ(b.z(), stoppedAt) << "a stopped run halts the body where it is";
    EXPECT_EQ(b.strikers(), 0);
    if (k.swallows) {
      EXPECT_EQ(b.own->current(), "cobra_engolindo");
      // The first frames past 0.6 s (39 x 1/64) and past 1.4 s (90 x 1/64) of swallowing.
      EXPECT_EQ(secondFrozenAt, 39);
      EXPECT_EQ(ownFrozenAt, 90);
    } else {
      EXPECT_NE(b.own->current(), "cobra_engolindo");
      EXPECT_EQ(secondFrozenAt + ownFrozenAt, 0);
    }
  }
}

TEST_F(SnakeBody, ASwallowOfExactlyTheFloatNearestSixTenthsFreezesTheSecondAnimation) {
  // 0.6 as a float lies just above the decimal 0.6, and the swallow's marks are decimal.
  Body b;
  b.s.frame();
  state::player::parede = true;
  b.s.e.setTimeScale(2);
  b.s.frame(0.3f);
  ASSERT_EQ(b.body->tempo, 0.6f);
  EXPECT_FALSE(b.second->enabled);
  EXPECT_TRUE(b.own->enabled);
}

TEST_F(SnakeBody, WithoutTheAttackCycleTheBodyNeverMovesNorAttacks) {
  Body b;
  b.body->fase_final2 = false;
  for (int i = 0; i < framesIn(40); ++i) b.s.frame();
  EXPECT_EQ(b.z(), kRestZ);
  EXPECT_EQ(b.warnings() + b.strikers(), 0);
}

TEST_F(SnakeBody, TheFinaleHoldsTheCycleAndKeepsTheBodyClosingIn) {
  struct Case {
    const char* what;
    float heldAt;  // cycle time when the finale begins
    float z;       // where the body is three seconds later
  } cases[] = {
      {"in the calm: it closes in to the strike position all the same", 0.5f, kStrikeZ},
      // Past the close-in time the fall-back rule runs too, and each frame the two steps cancel.
      {"falling back: it stays where it was", 15.5f, 17.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    state::resetAll();
    Body b;
    b.s.frame();
    b.until(k.heldAt);
    state::instanciarPLANO::atv_final = true;
    for (int i = 0; i < framesIn(3); ++i) b.s.frame();
    EXPECT_EQ(b.body->tempo2, k.heldAt);
    EXPECT_NEAR(b.z(), k.z, 1e-4f);
  }
}

TEST_F(SnakeBody, TheBodySetsTheTimeScaleBackToOneBeforeItsFirstFrame) {
  Body b;
  b.s.e.setTimeScale(0.2f);
  b.s.frame();
  EXPECT_EQ(b.s.e.timeScale(), 1);
  b.s.frame();
  EXPECT_EQ(b.s.e.deltaTime(), kDt);
}

}  // namespace
