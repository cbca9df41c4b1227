// The runner: swipes and keys, lanes, what blocks a move, the clips and their sounds, jumps,
// sofas, contacts and the stopped run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/core/physics.hpp"
#include "runner/Sofa.hpp"
#include "runner_fixture.hpp"

using runner_test::RunnerLevel;
namespace sp = state::player;

namespace {

// --- swipes

// (-6, 9) passes five sideways but is mostly up: a jump, and not also a lane change.
TEST(PlayerSwipe, AMoveCountsWhenItsMainComponentPassesFiveAndOutweighsTheOther) {
  enum Act { kNothing, kLeft, kRight, kSlide, kJump };
  struct Case {
    glm::vec2 d;
    Act act;
  } cases[] = {
      {{-4, 0}, kNothing}, {{-6, 0}, kLeft},     {{6, 0}, kRight}, {{5, 0}, kNothing},
      {{6, 6}, kNothing},  {{-6, -6}, kNothing}, {{-8, 7}, kLeft}, {{0, -6}, kSlide},
      {{3, -8}, kSlide},   {{0, 6}, kJump},      {{-2, 9}, kJump}, {{-6, 9}, kJump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swipe (" << c.d.x << ", " << c.d.y << ")");
    RunnerLevel lv;
    lv.runner->tipo_FASE_3corredores = true;
    lv.fingerDown();
    lv.frame();
    lv.fingerMove(c.d);
    lv.frame();
    EXPECT_EQ(lv.field->TouchDist, c.d);
    EXPECT_EQ(sp::posicao, c.act == kLeft ? 1 : c.act == kRight ? 3 : 2);
    EXPECT_EQ(sp::tempo_animacao_derrapando == 0, c.act == kSlide);
    EXPECT_EQ(lv.runner->pulo, c.act == kJump);
    // Any move closes the latch; a movement that is no move leaves it open.
    EXPECT_EQ(sp::atvTOQUE, c.act == kNothing);
  }
}

// A quick flick: the finger moves in one frame and is lifted in the next. The runner sees the
// move in the frame it happens, whichever of the runner and the field updates first, and the
// lift takes nothing back.
TEST(PlayerSwipe, AQuickFlickCountsWhicheverOfRunnerAndFieldUpdatesFirst) {
  enum Act { kLeft, kRight, kSlide, kJump };
  struct Case {
    glm::vec2 d;
    Act act;
  } cases[] = {{{-240, 0}, kLeft}, {{240, 0}, kRight}, {{0, -240}, kSlide}, {{0, 240}, kJump}};
  for (auto made : {RunnerLevel::Made::RunnerFirst, RunnerLevel::Made::FieldFirst}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (made == RunnerLevel::Made::RunnerFirst ? "runner first" : "field first")
                                      << ", flick (" << c.d.x << ", " << c.d.y << ")");
      RunnerLevel lv(made);
      lv.runner->tipo_FASE_3corredores = true;
      lv.fingerDown();
      lv.frame();
      lv.fingerMove(c.d);
      lv.frame();
      lv.fingerUp();
      lv.frame();
      EXPECT_EQ(sp::posicao, c.act == kLeft ? 1 : c.act == kRight ? 3 : 2);
      EXPECT_EQ(sp::tempo_animacao_derrapando < 0.1f, c.act == kSlide);
      EXPECT_EQ(sp::tempo_animacao < 0.1f, c.act == kJump);
      EXPECT_FALSE(lv.field->Pressed);
      EXPECT_EQ(lv.field->dragThisFrame(), glm::vec2(0));
    }
  }
}

// The arrows drawn in the level's corners: a tap on one is the swipe that way, whichever of the
// runner and the field runs first in a frame; a swipe that starts on one is the swipe it makes.
TEST(PlayerSwipe, ATapOnAnArrowIsItsSwipeAndASwipeFromOneIsStillTheSwipe) {
  enum Act { kNothing, kLeft, kRight, kSlide, kJump };
  const char* const names[] = {"left", "right", "up", "down"};
  const glm::vec2 corners[] = {{100, 100}, {1180, 100}, {1180, 230}, {100, 230}};
  struct Case {
    const char* what;
    int downOn, upOn;  // arrow index, -1 for the middle of the screen, -2 (up) at the drag's end
    glm::vec2 drag;    // moved between down and up
    float alpha;       // the arrows' paint
    Act act;
  } cases[] = {
      {"tap left", 0, 0, {0, 0}, 0.8f, kLeft},
      {"tap right", 1, 1, {0, 0}, 0.8f, kRight},
      {"tap up", 2, 2, {0, 0}, 0.8f, kJump},
      {"tap down", 3, 3, {0, 0}, 0.8f, kSlide},
      {"swipe right from the left arrow", 0, -2, {40, 0}, 0.8f, kRight},
      {"pressed beside the arrows, released on one", -1, 0, {0, 0}, 0.8f, kNothing},
      {"tap beside the arrows", -1, -1, {0, 0}, 0.8f, kNothing},
      {"tap on an arrow not yet shown", 0, 0, {0, 0}, 0.0f, kNothing},
  };
  for (bool fieldFirst : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (fieldFirst ? "" : ", the field after the runner"));
      RunnerLevel lv(fieldFirst ? RunnerLevel::Made::FieldFirst : RunnerLevel::Made::RunnerFirst);
      lv.runner->tipo_FASE_3corredores = true;
      runner::FixedTouchField* field = lv.field;
      for (int i = 0; i < 4; ++i) {
        eng::Object* a = lv.e.scene().create(names[i], field->object().parent());
        auto* r = a->add<eng::UIRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->position = corners[i];
        r->size = {110, 110};
        auto* img = a->add<eng::Image>();
        img->raycastTarget = false;
        img->color.a = c.alpha;
        field->setas.push_back(a);
      }
      auto at = [&](int arrow) { return arrow >= 0 ? corners[arrow] : glm::vec2(640, 360); };
      lv.frame();
      lv.pointer(eng::PointerInput::Type::Down, at(c.downOn));
      lv.frame();
      glm::vec2 up = c.upOn == -2 ? at(c.downOn) + c.drag : at(c.upOn);
      if (c.upOn == -2) {
        lv.pointer(eng::PointerInput::Type::Move, up);
        lv.frames(2);  // the finger stays down a frame after moving, as in any swipe
      }
      lv.pointer(eng::PointerInput::Type::Up, up);
      lv.frames(3);
      EXPECT_EQ(sp::posicao, c.act == kLeft ? 1 : c.act == kRight ? 3 : 2);
      EXPECT_EQ(sp::tempo_animacao_derrapando < 0.1f, c.act == kSlide);
      EXPECT_EQ(lv.runner->pulo || lv.runner->tempo > 0, c.act == kJump);
      EXPECT_EQ(field->TouchDist, glm::vec2(0)) << "a tap's swipe lasts one frame";
    }
}

TEST(PlayerSwipe, AHeldFingerMakesOneMoveUntilItIsLiftedForAFrame) {
  RunnerLevel lv;
  lv.runner->tipo_FASE_3corredores = true;
  lv.fingerDown();
  lv.frame();
  lv.fingerMove({-20, 0});
  lv.frame();
  EXPECT_EQ(sp::posicao, 1);
  // The drag goes on, to the right, again and again: no second move.
  for (int i = 0; i < 5; ++i) {
    lv.fingerMove({20, 0});
    lv.frame();
    EXPECT_EQ(lv.field->TouchDist, glm::vec2(20, 0));
    EXPECT_EQ(sp::posicao, 1);
  }
  lv.fingerUp();
  lv.frame();
  EXPECT_TRUE(sp::atvTOQUE);
  EXPECT_EQ(sp::posicao, 1);
  lv.fingerDown();
  lv.frame();
  lv.fingerMove({20, 0});
  lv.frame();
  EXPECT_EQ(sp::posicao, 2);
}

TEST(FixedTouchField, MeasuresOnlyThisFramesDragAndForgetsItOnRelease) {
  RunnerLevel lv;
  lv.fingerDown();
  lv.frame();
  // A tap: down, no movement.
  EXPECT_TRUE(lv.field->Pressed);
  EXPECT_EQ(lv.field->TouchDist, glm::vec2(0));
  EXPECT_EQ(lv.field->PointerOld, glm::vec2(640, 360));
  lv.fingerMove({3, -2});
  lv.frame();
  EXPECT_EQ(lv.field->TouchDist, glm::vec2(3, -2));
  // The finger rests: the drag record is still held, its movement is zero.
  lv.frame();
  EXPECT_TRUE(lv.field->lol != nullptr);
  EXPECT_EQ(lv.field->TouchDist, glm::vec2(0));
  EXPECT_TRUE(lv.field->Pressed);
  lv.fingerMove({7, 7});
  lv.fingerUp();
  lv.frame();
  EXPECT_FALSE(lv.field->Pressed);
  EXPECT_EQ(lv.field->TouchDist, glm::vec2(0));
  EXPECT_TRUE(lv.field->lol == nullptr);
}

// --- lanes

TEST(PlayerLanes, KeysMoveBetweenTheLanesOfTwoAndThreeLaneLevels) {
  struct Case {
    bool threeLanes;
    int from;
    const char* keys;
    int to;
    bool leftTurn, rightTurn;  // which turn timers restarted
  } cases[] = {
      {false, 2, "d", 2, false, false}, {false, 2, "a", 1, true, false}, {false, 1, "d", 2, false, true},
      {false, 1, "a", 1, false, false}, {true, 2, "d", 3, false, true},  {true, 3, "a", 2, true, false},
      {true, 3, "d", 3, false, false},  {true, 1, "d", 2, false, true},  {false, 2, "ad", 2, true, true},
      {true, 2, "ad", 2, true, true},   {true, 3, "ad", 3, true, true},  {true, 1, "ad", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.threeLanes ? "three" : "two") << " lanes, lane " << c.from << ", keys "
                                    << c.keys);
    RunnerLevel lv;
    lv.runner->tipo_FASE_3corredores = c.threeLanes;
    lv.frame();
    sp::posicao = c.from;
    for (const char* k = c.keys; *k; ++k) lv.press(std::string(1, *k));
    lv.frame();
    EXPECT_EQ(sp::posicao, c.to);
    EXPECT_EQ(lv.runner->tempo_animacao_esquerda == 0, c.leftTurn);
    EXPECT_EQ(lv.runner->tempo_animacao_direita == 0, c.rightTurn);
  }
}

// The lane point runs on as the street's movers carry it; at any frame rate the runner closes
// in at 10 units a second sideways and 20 along the street, reaches the point and then keeps
// to it, never a step past it.
TEST(PlayerLanes, TheRunnerReachesItsLanePointAtAnyFrameRateWithoutSteppingPastIt) {
  for (float dt : {1.0f / 15, 1.0f / 30, 1.0f / 60, 1.0f / 120}) {
    SCOPED_TRACE(testing::Message() << "dt 1/" << 1 / dt);
    RunnerLevel lv;
    lv.body->setPosition({0, 0, -3});
    lv.frame(dt);
    lv.press("a");
    eng::Object* point = lv.points[1].get();
    float reachedAt = -1;
    for (float t = 0; t < 2; t += dt) {
      point->setPosition(point->position() + glm::vec3(0, 0, sp::kRunSpeed * dt));
      const glm::vec3 p = point->position(), before = lv.body->position();
      lv.frame(dt);
      const glm::vec3 now = lv.body->position();
      ASSERT_GE(now.x, p.x) << "past the lane point sideways at " << t << " s";
      ASSERT_LE(now.z, p.z) << "past the lane point along the street at " << t << " s";
      EXPECT_LE(before.x - now.x, sp::kSteerSpeed * dt * 1.0001f);
      EXPECT_LE(now.z - before.z, 20 * dt * 1.0001f);
      if (reachedAt < 0 && now.x == p.x && now.z == p.z) reachedAt = t;
      if (reachedAt >= 0) {
        ASSERT_EQ(now, p) << "left the lane point at " << t << " s";
      }
    }
    // Two units sideways at 10 a second take the longest: reached in the frame that ends at
    // 0.2 s or just past it.
    EXPECT_GE(reachedAt + dt, 0.2f - 1e-4f);
    EXPECT_LE(reachedAt, 0.2f + 1e-4f);
    EXPECT_EQ(lv.body->position().y, 0);
  }
}

TEST(PlayerLanes, AnOddLaneLeavesTheRunnerUnsteeredButTheLivesAreStillTested) {
  RunnerLevel lv;
  lv.body->setPosition({0, 0, -3});
  lv.frame();
  sp::posicao = 0;
  glm::vec3 held = lv.body->position();
  sp::vida = 0;
  lv.frame();
  EXPECT_EQ(lv.body->position(), held);
  EXPECT_TRUE(sp::parede);
}

// --- what blocks a move

TEST(PlayerMoves, LaneChangesSlidesAndJumpsAreRefusedOnlyWhereTheRunnerCannotMove) {
  struct Case {
    const char* name;
    std::function<void(RunnerLevel&)> set;
    bool lane, slide, jump;
  } cases[] = {
      {"plain running", [](RunnerLevel&) {}, true, true, true},
      {"early in a jump", [](RunnerLevel&) { sp::tempo_animacao = 0.2f; }, false, false, true},
      {"late in a jump", [](RunnerLevel&) { sp::tempo_animacao = 0.6f; }, true, true, true},
      {"low-obstacle reaction", [](RunnerLevel&) { sp::tempo_animacao_danoBAIXO = 0.5f; }, false, false, true},
      {"high-obstacle reaction", [](RunnerLevel&) { sp::tempo_animacao_danoALTO = 0.5f; }, true, true, true},
      {"chase pause", [](RunnerLevel&) { state::instaciar_ulmacobra::pausa = true; }, false, false, true},
      {"stopped run", [](RunnerLevel&) { sp::parede = true; }, false, false, false},
      {"airborne", [](RunnerLevel& lv) { lv.runner->ar = true; }, true, true, false},
      {"final chase", [](RunnerLevel& lv) { lv.runner->fase_final = true; }, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerLevel lv;
    lv.frame();
    c.set(lv);
    lv.press("a");
    lv.press("s");
    lv.press("space");
    lv.frame();
    EXPECT_EQ(sp::posicao == 1, c.lane);
    EXPECT_EQ(sp::tempo_animacao_derrapando == 0, c.slide);
    EXPECT_EQ(lv.runner->pulo && sp::tempo_animacao == 0, c.jump);
  }
}

// A jump's rise is 12 units a second falling to 0 over half a second, a sofa launch's 20
// falling to 0 over a second: 3 and 10 units up at any frame rate, also one that does not
// divide the rise into whole frames. (Nothing holds the runner up here: it stays where the
// rise ended.)
TEST(PlayerMoves, AJumpRisesThreeUnitsAndASofaLaunchTenAtAnyFrameRate) {
  for (float dt : {1.0f / 15, 1.0f / 30, 1.0f / 60, 1.0f / 120, 0.037f}) {
    SCOPED_TRACE(testing::Message() << "dt " << dt);
    RunnerLevel lv;
    lv.frame(dt);
    lv.press("space");
    lv.frame(dt);
    ASSERT_TRUE(lv.runner->pulo);
    float seconds = 0;
    for (; lv.runner->pulo && seconds < 2; seconds += dt) lv.frame(dt);
    EXPECT_NEAR(seconds, 0.5f, dt + eng::PhysicsWorld::kFixedStep) << "the rise lasts half a second";
    EXPECT_NEAR(lv.body->position().y, 3.0f, 1e-4f);

    sp::sofa = true;
    seconds = 0;
    for (; sp::sofa && seconds < 3; seconds += dt) lv.frame(dt);
    EXPECT_NEAR(seconds, 1.0f, dt + eng::PhysicsWorld::kFixedStep) << "the launch lasts a second";
    EXPECT_NEAR(lv.body->position().y, 13.0f, 1e-3f);
  }
}

// With a body that gravity pulls and a street that holds it, a jump climbs, falls and lands
// the same way at every frame rate: its height at each moment after the frame that started it
// is that of a run at 240 frames a second, within what the physics' 0.02 s steps make of when
// a rise begins; a frame's share of them makes no difference.
TEST(PlayerMoves, AJumpTakesTheSameCourseOverTheStreetAtAnyFrameRate) {
  struct Course {
    std::vector<float> t, y;  // seconds after the frame that started the jump, height
    float landed = -1;
  };
  auto jump = [](float dt) {
    RunnerLevel lv;
    eng::Object* street = lv.e.scene().create("rua");
    street->setPosition({0, -0.5f, 0});
    street->add<eng::BoxCollider>()->size = {20, 1, 200};
    lv.body->add<eng::RigidBody>()->verticalOnly = true;
    auto* capsule = lv.body->add<eng::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    lv.frames(static_cast<int>(std::lround(1 / dt)), dt);  // a second to settle on the street
    lv.press("space");
    lv.frame(dt);
    Course c;
    bool left = false;
    for (int f = 1; f * dt < 1.5f; ++f) {
      lv.frame(dt);
      c.t.push_back(f * dt);
      c.y.push_back(lv.body->position().y);
      left = left || lv.runner->ar;
      if (left && !lv.runner->ar && c.landed < 0) c.landed = f * dt;
    }
    return c;
  };
  const Course fine = jump(1.0f / 240);
  auto fineAt = [&](float t) {
    size_t i = 1;
    while (i + 1 < fine.t.size() && fine.t[i] < t) ++i;
    const float k = (t - fine.t[i - 1]) / (fine.t[i] - fine.t[i - 1]);
    return fine.y[i - 1] + k * (fine.y[i] - fine.y[i - 1]);
  };
  ASSERT_GT(*std::max_element(fine.y.begin(), fine.y.end()), 1.5f) << "it jumped";
  ASSERT_GT(fine.landed, 0.6f) << "and came down on the street";
  for (float dt : {1.0f / 15, 1.0f / 25, 1.0f / 30, 1.0f / 50, 1.0f / 60, 1.0f / 120, 0.037f}) {
    SCOPED_TRACE(testing::Message() << "dt " << dt);
    const Course c = jump(dt);
    // A rise begins with the first step after its frame: up to a step's climb at 12 units a
    // second apart.
    for (size_t i = 0; i < c.t.size(); ++i)
      EXPECT_NEAR(c.y[i], fineAt(c.t[i]), 12 * eng::PhysicsWorld::kFixedStep) << "at " << c.t[i] << " s";
    EXPECT_NEAR(c.landed, fine.landed, dt + eng::PhysicsWorld::kFixedStep);
    EXPECT_NEAR(c.y.back(), 0, 1e-3f) << "standing on the street";
  }
}

TEST(PlayerMoves, ASlideInTheAirShowsTheSlide) {
  RunnerLevel lv;
  lv.frame();

  // In the air past half a second, a slide is accepted and shown.
  lv.runner->ar = true;
  lv.press("s");
  lv.frame();
  EXPECT_EQ(sp::tempo_animacao_derrapando, 0);
  lv.frame();
  EXPECT_EQ(lv.clip(), "derrapando");
}

// --- clips and sounds

TEST(PlayerClips, TheFirstMatchingStateDecidesTheClip) {
  struct Case {
    const char* name;
    std::function<void(RunnerLevel&)> set;
    const char* clip;
  } cases[] = {
      {"plain", [](RunnerLevel&) {}, "correndo"},
      {"crash", [](RunnerLevel&) { sp::parede = true; }, "parede"},
      {"long after a crash",
       [](RunnerLevel& lv) {
         sp::parede = true;
         lv.runner->tempo_parede = 2.5f;
       },
       "paredePARADO"},
      {"low hit over a high hit",
       [](RunnerLevel&) {
         sp::tempo_animacao_danoBAIXO = 0.5f;
         sp::tempo_animacao_danoALTO = 0.5f;
       },
       "danoBAIXO"},
      {"high hit over a jump",
       [](RunnerLevel&) {
         sp::tempo_animacao_danoALTO = 0.5f;
         sp::tempo_animacao = 0.1f;
       },
       "danoALTO"},
      {"jump over a turn",
       [](RunnerLevel& lv) {
         sp::tempo_animacao = 0.1f;
         lv.runner->tempo_animacao_direita = 0;
       },
       "pulando"},
      {"right turn over a slide",
       [](RunnerLevel& lv) {
         lv.runner->tempo_animacao_direita = 0;
         sp::tempo_animacao_derrapando = 0;
       },
       "direita"},
      {"left turn", [](RunnerLevel& lv) { lv.runner->tempo_animacao_esquerda = 0; }, "esquerda"},
      {"slide in the air",
       [](RunnerLevel& lv) {
         sp::tempo_animacao_derrapando = 0;
         lv.runner->ar = true;
       },
       "derrapando"},
      {"airborne", [](RunnerLevel& lv) { lv.runner->ar = true; }, "pulando"},
      {"biba, first variant due",
       [](RunnerLevel& lv) {
         lv.runner->atv_biba = true;
         lv.runner->tempo_ani1 = 0.5f;
         lv.runner->tempo_ani2 = 0.5f;
       },
       "correndo1"},
      {"biba, second variant due",
       [](RunnerLevel& lv) {
         lv.runner->atv_biba = true;
         lv.runner->tempo_ani1 = 3;
         lv.runner->tempo_ani2 = 0.5f;
       },
       "correndo2"},
      {"biba, none due",
       [](RunnerLevel& lv) {
         lv.runner->atv_biba = true;
         lv.runner->tempo_ani1 = 3;
         lv.runner->tempo_ani2 = 3;
       },
       "correndo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerLevel lv;
    lv.frame();
    c.set(lv);
    lv.frame();
    EXPECT_EQ(lv.clip(), c.clip);
  }
}

TEST(PlayerClips, AReactionSoundsOnlyWhenPlainRunningArmedIt) {
  using Counts = std::array<int, 7>;
  struct Case {
    const char* name;
    std::function<void(RunnerLevel&)> run;
    Counts sounds;
  } cases[] = {
      {"jump from running",
       [](RunnerLevel& lv) {
         lv.press("space");
         lv.frames(40);
       },
       {0, 0, 0, 1, 0, 0, 0}},
      {"jump during a turn",
       [](RunnerLevel& lv) {
         lv.press("a");
         lv.frame();
         lv.press("space");
         lv.frames(40);
       },
       {0, 0, 0, 1, 0, 0, 0}},
      {"slide, then a jump during it",
       [](RunnerLevel& lv) {
         lv.press("s");
         lv.frames(3);
         lv.press("space");
         lv.frames(40);
       },
       {0, 0, 0, 0, 1, 0, 0}},
      {"low hit from running",
       [](RunnerLevel& lv) {
         sp::tempo_animacao_danoBAIXO = 0.6f;
         lv.frames(40);
       },
       {0, 1, 0, 0, 0, 0, 0}},
      {"high hit straight after a low hit",
       [](RunnerLevel& lv) {
         sp::tempo_animacao_danoBAIXO = 0.6f;
         lv.frames(5);
         sp::tempo_animacao_danoALTO = 2;
         lv.frames(40);
       },
       {0, 1, 0, 0, 0, 0, 0}},
      {"high hit, running again, then another",
       [](RunnerLevel& lv) {
         sp::tempo_animacao_danoALTO = 0.6f;
         lv.frames(40);
         sp::tempo_animacao_danoALTO = 0.6f;
         lv.frames(40);
       },
       {2, 0, 0, 0, 0, 0, 0}},
      {"crash, held for the rest of the level",
       [](RunnerLevel& lv) {
         state::fase::atvVITORIA = true;  // won: no defeat sound either
         sp::parede = true;
         lv.frames(300);
       },
       {0, 0, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerLevel lv;
    lv.frame();
    c.run(lv);
    Counts got{};
    for (int n = 0; n < 7; ++n) got[n] = lv.soundsOf(n);
    EXPECT_EQ(got, c.sounds);
  }
}

TEST(PlayerClips, SoundsAreSpawnedAtTheRunner) {
  RunnerLevel lv;
  lv.body->setPosition({0, 0.5f, 4});
  lv.frame();
  sp::tempo_animacao_danoALTO = 0.6f;
  lv.frame();
  // Where the runner stood when the reaction began, before this frame's steering.
  for (auto& o : lv.e.scene().objects()) {
    if (o->name == "som0") {
      EXPECT_EQ(o->position(), sp::posicao_player);
    }
  }
  EXPECT_EQ(lv.soundsOf(0), 1);
}

// --- sofas

TEST(Sofa, LaunchesOnlyARunnerOnTheGroundButEndsASlideAndDisarmsTheSoundEitherWay) {
  for (bool airborne : {false, true}) {
    SCOPED_TRACE(airborne ? "airborne" : "on the ground");
    RunnerLevel lv;
    eng::Object* sofa = lv.e.scene().create("sofa");
    sofa->setPosition({0, 0, 0.5f});
    sofa->add<runner::Sofa>();
    lv.runner->ar = airborne;
    lv.frame();
    EXPECT_EQ(sp::sofa, !airborne);
    sp::atv_dano = true;
    lv.frame();
    EXPECT_FALSE(sp::atv_dano);
    sp::tempo_animacao_derrapando = 0;
    lv.frame();
    EXPECT_EQ(sp::tempo_animacao_derrapando, 1);
    if (airborne) {
      EXPECT_FALSE(sp::atv_dano);
      lv.frames(60);
      EXPECT_FALSE(sp::sofa);
      EXPECT_EQ(lv.soundsOf(3), 0);
      // Airborne without a body to catch it: it sinks 3 units a second.
      EXPECT_LT(lv.body->position().y, 0);
    } else {
      // Up 20 units a second, slowing to 0 over a second: about 10 units, one sound.
      lv.frames(60);
      EXPECT_FALSE(sp::sofa);
      EXPECT_NEAR(lv.body->position().y, 10, 0.3f);
      EXPECT_EQ(lv.soundsOf(3), 1);
    }
  }
}

// --- contacts

class PlayerContacts : public ::testing::Test {
 protected:
  // The runner gets a body and a capsule; an obstacle with a box stands where it runs.
  eng::Object* obstacle(RunnerLevel& lv, const std::string& name, glm::vec3 at = {0, 1, 0}) {
    eng::Object* o = lv.e.scene().create(name);
    o->setPosition(at);
    o->add<eng::BoxCollider>()->size = {2, 2, 2};
    return o;
  }
  void giveBody(RunnerLevel& lv) {
    auto* rb = lv.body->add<eng::RigidBody>();
    rb->isKinematic = true;
    auto* cap = lv.body->add<eng::CapsuleCollider>();
    cap->center = {0, 1, 0};
  }
};

TEST_F(PlayerContacts, WallsHolesAndTheSnakeWallStopTheRunByName) {
  struct Case {
    const char* name;
    bool chaseWon;
    bool stops, capsuleGone, trailOff, spins;
  } cases[] = {
      {"parede", false, true, false, true, false},      {"buraco", false, true, true, false, true},
      {"parede_cobra", false, true, true, true, false}, {"parede_cobra", true, false, false, false, false},
      {"poste", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << (c.chaseWon ? " after the chase was won" : ""));
    RunnerLevel lv;
    giveBody(lv);
    state::rastro::atv = true;
    state::fase::atvVITORIA_FINAL = c.chaseWon;
    lv.frame();
    obstacle(lv, c.name);
    glm::quat before = lv.body->rotation();
    lv.frames(3);
    EXPECT_EQ(sp::parede, c.stops);
    EXPECT_EQ(sp::vida, c.stops ? 1 : 3);
    EXPECT_EQ(lv.body->get<eng::CapsuleCollider>() == nullptr, c.capsuleGone);
    EXPECT_EQ(state::rastro::atv, !c.trailOff);
    EXPECT_EQ(lv.runner->giro, c.spins);
    EXPECT_EQ(lv.body->rotation() != before, c.spins);
  }
}

TEST_F(PlayerContacts, AStoppedRunIsLostAfterThreeSecondsUnlessTheLevelWasWon) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "not won");
    RunnerLevel lv;
    giveBody(lv);
    lv.frame();
    obstacle(lv, "parede");
    state::fase::atvVITORIA = won;
    lv.frames(140);  // 2.8 s
    EXPECT_TRUE(sp::parede);
    EXPECT_TRUE(state::fase::des_musica);
    EXPECT_FALSE(state::fase::atvDERROTA);
    lv.frames(20);
    EXPECT_EQ(state::fase::atvDERROTA, !won);
    lv.frames(50);
    EXPECT_EQ(lv.soundsOf(5), won ? 0 : 1);
    EXPECT_EQ(lv.soundsOf(6), won ? 1 : 0);
    // "q" gives the lives back but does not restart the run.
    lv.press("q");
    lv.frame();
    EXPECT_EQ(sp::vida, 3);
    EXPECT_TRUE(sp::parede);
  }
}

TEST_F(PlayerContacts, TheAirborneFlagFollowsTheContacts) {
  RunnerLevel lv;
  giveBody(lv);
  eng::Object* a = obstacle(lv, "chao", {0, -0.5f, 0});
  eng::Object* b = obstacle(lv, "chao2", {0, -0.5f, 1});
  lv.frames(3);
  EXPECT_FALSE(lv.runner->ar);
  // Leaving one of two: the ending sets the flag, the next step of the other clears it.
  b->setPosition({0, -50, 0});
  lv.frame();
  EXPECT_TRUE(lv.runner->ar);
  lv.frame();
  EXPECT_FALSE(lv.runner->ar);
  EXPECT_TRUE(state::rastro::atv);
  a->setPosition({0, -50, 0});
  lv.frame();
  EXPECT_TRUE(lv.runner->ar);
  // Airborne, the trail stops.
  lv.frame();
  EXPECT_FALSE(state::rastro::atv);
}

}  // namespace

// The player feels a hit (the engine's impact, which the window and the page turn into a shake,
// a glow and a vibration): once for each life an obstacle takes and once when the run stops,
// however it stops, and never for lives given back.
TEST_F(PlayerContacts, EachHitIsFeltOnceAndLivesGivenBackAreNot) {
  RunnerLevel lv;
  giveBody(lv);
  lv.frames(2);
  const eng::Engine::Impact& felt = lv.e.lastImpact();
  EXPECT_EQ(felt.count, 0u) << "a level that starts is no hit";
  struct Step {
    const char* what;
    std::function<void()> act;
    uint64_t count;
    float strength;
  } steps[] = {
      {"an obstacle takes a life", [] { sp::vida -= 1; }, 1, 0.6f},
      {"a second one", [] { sp::vida -= 1; }, 2, 0.6f},
      {"\"q\" gives the lives back", [&] { lv.press("q"); }, 2, 0.6f},
      {"the run stops at a wall", [&] { obstacle(lv, "parede"); }, 3, 1.0f},
      {"stopped, nothing more", [] {}, 3, 1.0f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    lv.frames(3);
    EXPECT_EQ(felt.count, s.count);
    EXPECT_FLOAT_EQ(felt.strength, s.strength);
  }
}
