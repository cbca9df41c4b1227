// Contacts per fixed step, as the runner's airborne flag and crash rules read them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "support/probe.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::registerProbe();
    calls().clear();
  }
  eng::Object* box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    eng::Object* o = e.scene().create(name);
    o->setPosition(pos);
    o->add<eng::BoxCollider>()->size = size;
    return o;
  }
  // A runner-like body: capsule of height 2, radius 0.5, standing with its feet at y = 0.
  Probe* body(glm::vec3 pos) {
    eng::Object* o = e.scene().create("runner");
    o->setPosition(pos);
    o->add<eng::RigidBody>();
    auto* c = o->add<eng::CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 2.0f;
    auto* p = o->add<Probe>();
    p->label = "runner";
    p->logUpdates = false;
    return p;
  }
  eng::Engine e;
};

TEST_F(PhysicsTest, ABodyComesToRestOnASolidAndTheContactPersistsEveryStep) {
  box("street", {0, -0.5f, 0}, {10, 1, 10});
  Probe* r = body({0, 1.2f, 0});
  for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);
  EXPECT_EQ(r->begins, 1);
  EXPECT_EQ(r->ends, 0);
  EXPECT_GT(r->stays, 30) << "every step while touching";
  EXPECT_NEAR(r->object().position().y, 1.0f, 0.02f) << "pushed out of the street, standing on it";
  // The push takes away the speed into the street, so the body does not build up a fall it
  // is pushed back from every step, and leaves it the speed along the street.
  auto* rb = r->object().get<eng::RigidBody>();
  EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-4f);
  rb->velocity.x = 2;
  e.frame(1.0f / 50);
  EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rb->velocity.x, 2);
  EXPECT_NEAR(r->object().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, LeavingOneOfTwoSolidsEndsThatContactAfterThePersistOfTheOther) {
  box("a", {-1, -0.5f, 0}, {2, 1, 4});
  box("b", {1, -0.5f, 0}, {2, 1, 4});
  Probe* r = body({0, 1.0f, 0});
  for (int i = 0; i < 10; ++i) e.frame(1.0f / 50);
  EXPECT_EQ(r->begins, 2) << "standing across the seam touches both";
  calls().clear();
  // Step sideways onto b only.
  r->object().translateWorld({1.5f, 0, 0});
  e.frame(1.0f / 50);  // exactly one fixed step
  std::vector<std::string> expect = {"runner.stay:b", "runner.end:a"};
  EXPECT_EQ(calls(), expect);
  calls().clear();
  e.frame(1.0f / 50);
  EXPECT_EQ(calls(), (std::vector<std::string>{"runner.stay:b"}));
}

TEST_F(PhysicsTest, TriggersReportNoContactAndDoNotPush) {
  eng::Object* zone = box("zone", {0, 1, 0}, {4, 4, 4});
  zone->get<eng::BoxCollider>()->isTrigger = true;
  Probe* r = body({0, 1.0f, 0});
  r->object().get<eng::RigidBody>()->useGravity = false;
  for (int i = 0; i < 5; ++i) e.frame(1.0f / 50);
  EXPECT_EQ(r->begins + r->stays + r->ends, 0);
  EXPECT_EQ(r->object().position(), glm::vec3(0, 1, 0));
}

TEST_F(PhysicsTest, ARemovedColliderLeavesWithoutAnEndAndTheBodyFalls) {
  box("street", {0, -0.5f, 0}, {10, 1, 10});
  Probe* r = body({0, 1.0f, 0});
  for (int i = 0; i < 10; ++i) e.frame(1.0f / 50);
  e.scene().destroy(r->object().get<eng::CapsuleCollider>());
  for (int i = 0; i < 25; ++i) e.frame(1.0f / 50);
  EXPECT_EQ(r->ends, 0);
  EXPECT_LT(r->object().position().y, 0.0f) << "nothing holds it up any more";
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityAndForcesActOverOneStep) {
  eng::Object* o = e.scene().create("crate");
  auto* rb = o->add<eng::RigidBody>();
  rb->isKinematic = true;
  for (int i = 0; i < 10; ++i) e.frame(1.0f / 50);
  EXPECT_EQ(o->position(), glm::vec3(0));
  rb->isKinematic = false;
  rb->useGravity = false;
  rb->addForce({0, -50, 0});  // mass 1: 50 units/s^2 for one step of 0.02 s
  e.frame(1.0f / 50);
  EXPECT_NEAR(rb->velocity.y, -1.0f, 1e-4f);
  e.frame(1.0f / 50);
  EXPECT_NEAR(rb->velocity.y, -1.0f, 1e-4f) << "the force was used up by its step";
}

TEST_F(PhysicsTest, StepsFollowScaledTime) {
  struct Case {
    const char* what;
    float timeScale;
    std::vector<std::pair<int, float>> frames;  // so many frames of so many seconds, in turn
    int steps;                                  // fixed steps run in all
  } cases[] = {
      {"one frame of 0.1 s", 1, {{1, 0.1f}}, 5},
      {"0.2 s of scaled time", 0.2f, {{10, 0.1f}}, 10},
      // 0.9 s in steps of 0.02 s: the last step falls due just as rounding leaves it short.
      {"frames of 9 ms", 1, {{100, 0.009f}}, 45},
      // The longest frame the engine passes on (1/3 s) runs all of its 16 steps, and the short
      // frame after it the one then due.
      {"a long frame and a short one", 1, {{1, 1.0f}, {1, 1.0f / 60}}, 16 + 1},
      // Twice as fast, the long frame is due 33 steps: it runs the most a frame may and drops
      // the rest of its time but a step's worth, so the short frame after it runs two, not 16.
      {"a long frame at double speed and a short one", 2, {{1, 1.0f}, {1, 1.0f / 60}}, 17 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine fresh;
    fresh.setTimeScale(c.timeScale);
    int steps = 0;
    for (auto [n, dt] : c.frames)
      for (int i = 0; i < n; ++i) {
        fresh.frame(dt);
        steps += fresh.scene().physics().stepsRun();
      }
    EXPECT_EQ(steps, c.steps);
  }
}

// A crowd of boxes and capsules along a street, a third of them on kinematic bodies moved
// about every step (kinematic: nothing is pushed, so positions after a step are the ones the
// contacts were found at). Every pair that overlaps, with a body on at least one side and not
// the same body on both, is in touch from both sides, and a pair that comes apart ends: the
// search for candidates along the street misses none of them and invents none.
TEST_F(PhysicsTest, ACrowdTouchesInExactlyThePairsThatOverlap) {
  struct Part {
    eng::Object* object;
    eng::Collider* collider;
    bool moving;
  };
  std::vector<Part> parts;
  uint32_t seed = 12345;
  auto next = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  eng::Object* street = box("street", {0, -0.5f, 20}, {8, 1, 60});
  parts.push_back({street, street->get<eng::Collider>(), false});
  for (int i = 0; i < 80; ++i) {
    std::string name = "p" + std::to_string(i);
    eng::Object* o = e.scene().create(name);
    o->setPosition({next(-3, 3), next(-0.5f, 1.5f), next(-2, 42)});
    // Scale, which the colliders' world bounds take into account.
    o->setLocalScale(glm::vec3(next(0.5f, 1.5f)));
    eng::Collider* c;
    if (i % 2) {
      auto* cap = o->add<eng::CapsuleCollider>();
      cap->radius = next(0.2f, 0.6f);
      cap->height = next(0.5f, 2.5f);
      c = cap;
    } else {
      auto* b = o->add<eng::BoxCollider>();
      b->size = {next(0.2f, 2), next(0.2f, 2), next(0.2f, 3)};
      c = b;
    }
    c->center = {0, next(-0.3f, 0.3f), 0};
    bool moving = i % 3 == 0;
    if (moving) o->add<eng::RigidBody>()->isKinematic = true;
    auto* p = o->add<Probe>();
    p->label = name;
    p->logUpdates = false;
    parts.push_back({o, c, moving});
  }
  auto expected = [&] {
    std::set<std::string> touching;
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = 0; j < parts.size(); ++j) {
        glm::vec3 push;
        if (i == j || !(parts[i].moving || parts[j].moving) ||
            !eng::overlap(*parts[i].collider, *parts[j].collider, push))
          continue;
        if (parts[i].object != street) touching.insert(parts[i].object->name + ":" + parts[j].object->name);
      }
    return touching;
  };
  std::set<std::string> before;
  int ended = 0, touched = 0;
  for (int step = 0; step < 40; ++step) {
    for (auto& p : parts)
      if (p.moving) p.object->translateWorld({next(-0.4f, 0.4f), next(-0.1f, 0.1f), next(-0.6f, 0.6f)});
    calls().clear();
    e.frame(eng::PhysicsWorld::kFixedStep);
    ASSERT_EQ(e.scene().physics().stepsRun(), 1);
    std::set<std::string> now, ends;
    for (const std::string& c : calls()) {
      size_t dot = c.find('.'), colon = c.find(':');
      if (colon == std::string::npos) continue;  // start, on the first frame
      std::string pair = c.substr(0, dot) + c.substr(colon);
      (c.compare(dot, 5, ".end:") == 0 ? ends : now).insert(pair);
    }
    std::set<std::string> want = expected(), left;
    for (const std::string& p : before)
      if (!want.count(p)) left.insert(p);
    EXPECT_EQ(now, want) << "step " << step;
    EXPECT_EQ(ends, left) << "step " << step;
    touched += static_cast<int>(want.size());
    ended += static_cast<int>(left.size());
    before = want;
  }
  EXPECT_GT(touched, 200) << "the crowd is dense enough to touch often";
  EXPECT_GT(ended, 20) << "and moves enough to come apart";
}

}  // namespace
