// High and low obstacles, the açaí sign and the vulture: what the runner's timers and position
// make of them.

#include <gtest/gtest.h>

#include "track/obstaculoALTO.hpp"
#include "track/obstaculoBAIXO.hpp"
#include "track/placaACAI.hpp"
#include "track/urubo.hpp"
#include "track_fixture.hpp"

namespace sp = state::player;
using track_test::kDt;
using track_test::TrackTest;

namespace {

// The two timers decide what the runner counts as doing: tempo_animacao under 0.5 is a jump, and
// tempo_animacao_derrapando under 0.8 is a slide.
struct Move {
  const char* name;
  float tempo_animacao;
  float tempo_animacao_derrapando;
};
// The runner's timers for each thing it can be doing.
constexpr Move kRunning{"running", 2.0f, 1.0f};
constexpr Move kSliding{"sliding", 2.0f, 0.3f};
constexpr Move kJumping{"jumping", 0.2f, 1.0f};
// Still inside the jump's first half second, past where a shorter window would have closed.
constexpr Move kLateInJump{"late in the jump's first half second", 0.4f, 1.0f};
// Both windows are open at once, the one move here that crashes without being hit.
constexpr Move kJumpInSlide{"jumping during a slide", 0.2f, 0.3f};
// Exactly on both window edges: neither jumping nor running, neither sliding nor not.
constexpr Move kEdges{"on the window edges", 0.5f, 0.8f};

// hit and crash are independent. A hit starts the obstacle's reaction timer and costs a star,
// while a crash stops the run by setting parede.
struct Outcome {
  Move move;
  bool high;
  bool hit;
  bool crash;
};

// The rows fit two separate checks per kind. A high obstacle hits when the slide timer is above
// 0.8 and crashes when the jump timer is below 0.5; a low one hits when the jump timer is above
// 0.5 and crashes when the slide timer is below 0.8. Jumping at a high one (0.2, 1.0) therefore
// does both.
constexpr Outcome kOutcomes[] = {
    {kRunning, true, true, false},     {kSliding, true, false, false},  {kJumping, true, true, true},
    {kJumpInSlide, true, false, true}, {kEdges, true, false, false},    {kRunning, false, true, false},
    {kSliding, false, true, true},     {kJumping, false, false, false}, {kJumpInSlide, false, false, true},
    {kEdges, false, false, false},     {kLateInJump, true, true, true}, {kLateInJump, false, false, false},
};

class ObstacleTest : public TrackTest {
 protected:
  // An obstacle at the origin, the runner just inside reach of either kind.
  eng::Object* obstacle(bool high, glm::vec3 at = {0, 0, 0}) {
    eng::Object* o = make(high ? "alto" : "baixo", at);
    if (high)
      o->add<track::obstaculoALTO>();
    else
      o->add<track::obstaculoBAIXO>();
    return o;
  }
  // Looks for the high kind first and otherwise takes the low one as present, so it must be given
  // an object made by obstacle().
  static bool armed(eng::Object* o) {
    if (auto* h = o->get<track::obstaculoALTO>()) return h->atv;
    return o->get<track::obstaculoBAIXO>()->atv;
  }
  // Each kind has its own global timer, which lets the table check that the other one stays
  // untouched.
  static float reaction(bool high) { return high ? sp::tempo_animacao_danoALTO : sp::tempo_animacao_danoBAIXO; }
};

TEST_F(ObstacleTest, OutcomeTableForEveryMoveAgainstHighAndLow) {
  for (const Outcome& c : kOutcomes) {
    SCOPED_TRACE(std::string(c.move.name) + (c.high ? " into a high obstacle" : " into a low obstacle"));
    SetUp();
    eng::Object* o = obstacle(c.high);
    sp::tempo_animacao = c.move.tempo_animacao;
    sp::tempo_animacao_derrapando = c.move.tempo_animacao_derrapando;
    // 1.1 is under both reaches, 1.3 for high and 1.2 for low.
    sp::posicao_player = {0, 0, 1.1f};
    e.frame(kDt);
    EXPECT_FALSE(armed(o)) << "an obstacle acts once within reach, whatever the outcome";
    EXPECT_FLOAT_EQ(reaction(c.high), c.hit ? 0.6f : 0.0f);
    EXPECT_FLOAT_EQ(reaction(!c.high), 0.0f) << "only its own reaction";
    EXPECT_EQ(sp::parede, c.crash);
    // A crash leaves one life whether or not there was a hit as well, and a hit alone takes 3 to
    // 2.
    EXPECT_EQ(sp::vida, c.crash ? 1 : (c.hit ? 2 : 3));
    EXPECT_EQ(sp::pontuacao, c.hit ? 2 : 3) << "a crash alone costs no star";
    // The flag drops with the first hit, and later hits then cost no star.
    EXPECT_EQ(sp::obstaculo, !c.hit);
    // Spent: the same runner in the same place changes nothing more.
    int vida = sp::vida;
    e.frame(kDt);
    EXPECT_EQ(sp::vida, vida);
    e.scene().destroy(o);
    e.frame(0);
  }
}

TEST_F(ObstacleTest, ReachIsStrictAndARunnerHighAboveLeavesItArmed) {
  struct Case {
    bool high;
    glm::vec3 runner;
    bool acts;
  };
  // Each limit is tried exactly on it and 0.01 inside. (1, 0, 1) is 1.41 away, out of reach though
  // each axis is under 1.2, and (0.9, 0.2, 0.8) is 1.22 away, inside the high reach only.
  const Case cases[] = {
      {true, {0, 0, 1.3f}, false},  {true, {0, 0, 1.29f}, true},      {false, {0, 0, 1.2f}, false},
      {false, {0, 0, 1.19f}, true}, {true, {0, 1.5f, 0}, false},      {false, {0, 1.5f, 0}, false},
      {false, {1, 0, 1}, false},    {true, {0.9f, 0.2f, 0.8f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.high ? "high" : "low") << " with the runner at " << c.runner.x << ","
                                    << c.runner.y << "," << c.runner.z);
    SetUp();
    eng::Object* o = obstacle(c.high);
    sp::posicao_player = c.runner;
    e.frame(kDt);
    EXPECT_EQ(armed(o), !c.acts);
    // The timers are left as the fixture sets them, which counts as running, so acting means a
    // plain hit and one life.
    EXPECT_EQ(sp::vida, c.acts ? 2 : 3);
    e.scene().destroy(o);
    e.frame(0);
  }
}

TEST_F(ObstacleTest, OnlyTheFirstHitCostsAStarAndLivesRunOutOnePerHit) {
  eng::Object* a = obstacle(true, {0, 0, 10});
  eng::Object* b = obstacle(false, {0, 0, 20});
  eng::Object* c = obstacle(true, {0, 0, 30});
  for (eng::Object* o : {a, b, c}) {
    // The obstacles are 10 apart, so each frame has just one of them in reach and takes one life:
    // 3, 2, 1, 0.
    sp::posicao_player = o->position();
    e.frame(kDt);
  }
  EXPECT_EQ(sp::vida, 0);
  EXPECT_EQ(sp::pontuacao, 2);
  EXPECT_FALSE(sp::obstaculo);
  EXPECT_FALSE(sp::parede) << "the runner itself stops the run when lives reach 0";
}

TEST_F(ObstacleTest, AfterTheWinAHitCostsNothingButACrashStillStopsTheRun) {
  state::fase::atvVITORIA = true;
  eng::Object* a = obstacle(false, {0, 0, 10});
  eng::Object* b = obstacle(true, {0, 0, 20});
  sp::posicao_player = a->position();
  e.frame(kDt);
  EXPECT_FLOAT_EQ(sp::tempo_animacao_danoBAIXO, 0.6f) << "the reaction still shows";
  EXPECT_EQ(sp::vida, 3);
  EXPECT_EQ(sp::pontuacao, 3);
  EXPECT_TRUE(sp::obstaculo);
  // Jumping into a high one: no life, no star, but the run stops.
  sp::tempo_animacao = 0.1f;
  // The jump timer at 0.1 is inside the jump window, which turns the meeting with a high obstacle
  // into a crash.
  sp::posicao_player = b->position();
  e.frame(kDt);
  EXPECT_TRUE(sp::parede);
  // The crash leaves one life here too, the same value as in the outcome table.
  EXPECT_EQ(sp::vida, 1);
  EXPECT_EQ(sp::pontuacao, 3);
}

// A sign turned by 90 degrees with its pivot one unit above it. The turn is about the vertical, so
// the pivot stays straight above, at (2, 1, 40).
class SignTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    effect = e.scene().createTemplate("efeito");
    sign = make("placa", {2, 0, 40});
    sign->setEulerAngles({0, 90, 0});
    eng::Object* pivo = e.scene().create("pivo", sign);
    pivo->setLocalPosition({0, 1, 0});
    placa = sign->add<track::placaACAI>();
    placa->pivo = pivo;
    placa->obj = eng::Prefab{effect};
  }
  // Computed on each call, because the pivot is a child of the sign and moves with it.
  glm::vec3 pivo() const { return placa->pivo->position(); }
  eng::Object* effect = nullptr;
  eng::Object* sign = nullptr;
  track::placaACAI* placa = nullptr;
};

TEST_F(SignTest, GrabbingItWhileJumpingGivesALifeBackUpToThree) {
  for (int before : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << before << " lives before the grab");
    if (before > 1) SetUp();  // a fresh sign; the last one is gone
    sp::vida = before;
    sp::tempo_animacao = 0.3f;
    sp::posicao_player = pivo() + glm::vec3(0, 0, -1.6f);
    // Position and rotation are saved before the frame, since a grabbed sign rises and turns and
    // would no longer show where the effect was placed.
    glm::vec3 at = pivo();
    glm::quat turned = sign->rotation();
    e.frame(kDt);
    // One life becomes two, two become three, and three stay three.
    EXPECT_EQ(sp::vida, std::min(before + 1, 3));
    EXPECT_FALSE(placa->atv);
    // The effect shows 2 above the pivot, turned like the sign.
    eng::Object* fx = nullptr;
    for (auto& o : e.scene().objects())
      if (o->name == "efeito") fx = o.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(glm::distance(fx->position(), at + glm::vec3(0, 2, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(fx->rotation(), turned)), 1.0f, 1e-4f);
    e.scene().destroy(sign);
    e.scene().destroy(fx);
    e.frame(0);
  }
}

TEST_F(SignTest, ARunnerWhoDoesNotJumpLeavesItArmed) {
  sp::vida = 1;
  sp::tempo_animacao = 0.5f;  // the jump window has just closed
  sp::posicao_player = pivo();
  run(1);
  EXPECT_TRUE(placa->atv);
  EXPECT_EQ(sp::vida, 1);
  // The template itself is not counted, so zero means no copy was made.
  EXPECT_EQ(count("efeito"), 0);
  // The flight clock has not started, even after a second spent at the pivot.
  EXPECT_FLOAT_EQ(placa->tempo, 0);
}

TEST_F(SignTest, AGrabbedSignFliesUpSpinningAndGoesAfterThreeSeconds) {
  sp::tempo_animacao = 0.3f;
  sp::posicao_player = pivo();
  e.frame(kDt);
  // The runner is sent far away to show that the flight, once begun, no longer depends on being
  // near.
  sp::posicao_player = {0, 0, -100};
  eng::Handle<eng::Object> h(sign);
  float y0 = sign->position().y;
  run(1);
  // The sign climbs 5 units per second. In the same second it turns by -300 degrees, taking the
  // yaw from 90 to -210, which reads as 150.
  EXPECT_NEAR(sign->position().y - y0, 5.0f, 0.1f);
  // It turns about its own up axis, negatively without dir.
  EXPECT_NEAR(sign->eulerAngles().y, std::fmod(90.0f - 300.0f + 720.0f, 360.0f), 5.0f);
  EXPECT_EQ(count("efeito"), 1) << "one grab, one effect";
  // With the second before it this makes 2.95 and the grab frame, still short of three; the last
  // run passes it.
  run(1.95f);
  EXPECT_TRUE(h);
  run(0.1f);
  EXPECT_FALSE(h);
}

class VultureTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    bird = make("urubu", {3, 0, 50});
    anim = bird->add<eng::Animation>();
    u = bird->add<track::urubo>();
  }
  eng::Object* bird = nullptr;
  eng::Animation* anim = nullptr;
  track::urubo* u = nullptr;
};

TEST_F(VultureTest, ARunnerAlreadyNearInItsFirstFrameMakesItTakeOffOnlyInTheSecond) {
  // Only 3 away, well within range, so the bird's standing still in the first frame is not a
  // matter of distance.
  sp::posicao_player = {3, 0, 47};
  e.frame(kDt);
  EXPECT_FALSE(u->atv);
  EXPECT_EQ(anim->current(), "parado");
  EXPECT_FLOAT_EQ(bird->position().z, 50);
  e.frame(kDt);
  EXPECT_TRUE(u->atv);
  EXPECT_EQ(anim->current(), "voando");
  // The take-off frame already moves it, by one frame's worth of 3 units per second.
  EXPECT_NEAR(bird->position().z, 50 + 3 * kDt, 1e-4f);
}

TEST_F(VultureTest, OnceFlyingItKeepsFlyingAndGoesAfterTenSeconds) {
  bird->setEulerAngles({0, 90, 0});  // its forward is world +x
  e.frame(kDt);
  EXPECT_FALSE(u->atv) << "a far runner leaves it standing";
  // 4.9 from the bird along z.
  sp::posicao_player = {3, 0, 54.9f};
  e.frame(kDt);
  ASSERT_TRUE(u->atv);
  // The runner leaves at once, so whatever follows shows that the flight does not need it near.
  sp::posicao_player = {0, 0, -100};
  eng::Handle<eng::Object> h(bird);
  run(5);
  EXPECT_TRUE(u->atv);
  // The take-off frame counts as flight as well, hence 5 + kDt seconds at 3 units per second from
  // x 3.
  EXPECT_NEAR(bird->position().x, 3 + 3 * (5 + kDt), 0.05f);
  EXPECT_NEAR(bird->position().z, 50, 1e-3f);
  // This brings the flight to 9.95 seconds and the take-off frame; the last run takes it past ten.
  run(4.95f);
  EXPECT_TRUE(h);
  run(0.1f);
  EXPECT_FALSE(h);
}

}  // namespace
