// Contacts per fixed step, as the runner's airborne flag and crash rules read them.

#include <gtest/gtest.h>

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
  e.frame(0.1f);
  EXPECT_EQ(e.scene().physics().stepsRun(), 5);
  e.setTimeScale(0.2f);
  int steps = 0;
  for (int i = 0; i < 10; ++i) {
    e.frame(0.1f);
    steps += e.scene().physics().stepsRun();
  }
  EXPECT_EQ(steps, 10) << "0.2 s of scaled time in 0.02 s steps";
}

}  // namespace
