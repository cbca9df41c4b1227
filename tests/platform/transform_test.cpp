/*
 * Checks object transforms, damped smoothing and seeded draws against hand-worked values or a
 * second generator with the same seed. The transform tests build objects in a fresh engine's scene
 * and mostly compare vectors within a tolerance, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"

namespace {

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(Transform, HierarchyMovesAndTurnsInOwnAxes) {
  eng::Engine e;
  eng::Object* parent = e.scene().create("parent");
  eng::Object* child = e.scene().create("child", parent);
  child->setLocalPosition({0, 0, 2});
  parent->setPosition({1, 0, 0});
  // The parent's turn carries the child's local (0, 0, 2) to world (2, 0, 0); adding the parent's
  // own (1, 0, 0) gives the 3 expected below.
  parent->setEulerAngles({0, 90, 0});  // forward now points along +x
  EXPECT_TRUE(near(parent->forward(), {1, 0, 0}));
  EXPECT_TRUE(near(child->position(), {3, 0, 0}));
  // The step is along the child's own axes: its +z is world +x here, so x goes from 3 to 4 and z
  // stays 0.
  child->translate({0, 0, 1});
  EXPECT_TRUE(near(child->position(), {4, 0, 0}));
  child->setPosition({0, 5, 0});
  EXPECT_TRUE(near(child->position(), {0, 5, 0}));
  parent->rotate({0, 90, 0});
  EXPECT_TRUE(near(parent->eulerAngles(), {0, 180, 0}, 1e-3f));
}

TEST(Transform, EulerAnglesRoundTripAndLookAt) {
  eng::Engine e;
  eng::Object* o = e.scene().create("o");
  // Angles come back in the 0 to 360 form they were set in: 350 must not read as -10, nor 270 as
  // -90.
  for (glm::vec3 a : {glm::vec3(10, 20, 30), glm::vec3(350, 100, 5), glm::vec3(0, 270, 0)}) {
    o->setEulerAngles(a);
    EXPECT_TRUE(near(o->eulerAngles(), a, 1e-2f)) << a.x << " " << a.y << " " << a.z;
  }
  o->setPosition({0, 0, 0});
  o->lookAt({0, 0, -5});
  EXPECT_TRUE(near(o->forward(), {0, 0, -1}));
  EXPECT_TRUE(near(o->up(), {0, 1, 0}));
  glm::quat before = o->rotation();
  o->setForward({0, 0, 0});
  EXPECT_EQ(o->rotation(), before) << "a zero vector changes nothing";
}

TEST(SmoothDamp, ConvergesWithoutPassingTheTarget) {
  glm::vec3 v(0), p(0);
  for (int i = 0; i < 200; ++i) {
    // v carries the velocity between steps, so the same variable must be passed each time; 200
    // steps are about 3.3 s, eleven times the smoothing time of 0.3.
    p = eng::smoothDamp(p, {10, 0, 0}, v, 0.3f, 1.0f / 60);
    ASSERT_LE(p.x, 10.0f);
  }
  EXPECT_NEAR(p.x, 10.0f, 1e-3f);
  // One step by hand: T = 0.3, dt = 0.1.
  v = glm::vec3(0);
  glm::vec3 q = eng::smoothDamp({0, 0, 0}, {1, 0, 0}, v, 0.3f, 0.1f);
  // In numbers: w = 6.667, x = 0.667 and k = 0.513; with c, start minus target, at -1 and t at
  // -0.667, q.x is about 0.145 and v.x about 2.28.
  float w = 2 / 0.3f, x = w * 0.1f, k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float c = -1, t = (0 + w * c) * 0.1f;
  EXPECT_NEAR(q.x, 1 + (c + t) * k, 1e-6f);
  EXPECT_NEAR(v.x, (0 - w * t) * k, 1e-5f);
}

TEST(Random, DrawsStayInTheHalfOpenRangeAndRepeatForASeed) {
  eng::Random a, b;
  a.seed(42);
  b.seed(42);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 600; ++i) {
    int v = a.range(eng::Draw::Street, 1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 7);
    ++seen[v - 1];
    EXPECT_EQ(v, b.range(eng::Draw::Street, 1, 7));
  }
  // An even spread gives about 100 of each value in 600 draws, so 50 leaves wide room.
  for (int n : seen) EXPECT_GT(n, 50) << "every value comes up";
  EXPECT_EQ(a.range(eng::Draw::Street, 5, 5), 5);
}

// Each purpose draws from its own stream: what the others draw in between, and how often,
// leaves its draws as they are; and the streams of one seed are not copies of each other.
TEST(Random, APurposesDrawsDoNotDependOnTheOthers) {
  const eng::Draw purposes[] = {eng::Draw::Street, eng::Draw::Droppers, eng::Draw::Running, eng::Draw::Lights,
                                eng::Draw::Snake};
  for (eng::Draw mine : purposes) {
    SCOPED_TRACE(static_cast<int>(mine));
    eng::Random alone, busy;
    alone.seed(3);
    busy.seed(3);
    for (int i = 0; i < 50; ++i) {
      // Before draw i, busy makes i % 4 draws from each other purpose, so the interleaving keeps
      // changing while alone makes none.
      for (eng::Draw other : purposes)
        for (int n = 0; other != mine && n < i % 4; ++n) busy.range(other, 0, 1000);
      ASSERT_EQ(alone.range(mine, 0, 1000), busy.range(mine, 0, 1000)) << "draw " << i;
    }
  }
  eng::Random r;
  r.seed(3);
  std::vector<uint64_t> firsts;
  for (eng::Draw p : purposes) firsts.push_back(r.next(p));
  // Sorting puts equal first draws side by side, which is all adjacent_find can see.
  std::sort(firsts.begin(), firsts.end());
  EXPECT_EQ(std::adjacent_find(firsts.begin(), firsts.end()), firsts.end()) << "every stream its own";
}

}  // namespace
