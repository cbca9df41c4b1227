// Movers and timed lifetimes: who moves under which flags, delayed starts, spinning and
// falling, and the copies that remove themselves.

#include <gtest/gtest.h>

#include "platform/core/physics.hpp"
#include "track/andando.hpp"
#include "track/andando3.hpp"
#include "track/autoDESTROY.hpp"
#include "track/autoDESTROYdano.hpp"
#include "track/explosao.hpp"
#include "track/giroRODA.hpp"
#include "track/gravidade.hpp"
#include "track/rastro.hpp"
#include "track_fixture.hpp"

using track_test::kDt;
using track_test::TrackTest;

namespace {

// A mover that faces world +x, so "forward" is tested as its own axis.
eng::Object* mover(eng::Engine& e, const char* cls) {
  // The component is added by its registered name, so one helper serves every class in the speed
  // table. The object takes the same name.
  eng::Object* o = e.scene().create(cls);
  o->setEulerAngles({0, 90, 0});
  o->add(cls);
  return o;
}

TEST_F(TrackTest, WhichMoversMoveUnderTheGateTheStopAndThePause) {
  struct Flags {
    const char* name;
    bool gate, parede, pausa;
  };
  // The order matters: the position of a row here is the index into each case's speed array, so a
  // new or moved row needs the same change there.
  const Flags flags[] = {{"open play", true, false, false},
                         {"before the gate", false, false, false},
                         {"stopped run", true, true, false},
                         {"chase pause", true, false, true}};
  struct Case {
    const char* cls;
    float speed[4];  // units per second, by the flags above
  };
  // Read across, andando obeys all three flags, andando2 ignores the pause, andando3 and andando4
  // heed only the gate, and deslocar heeds none.
  const Case cases[] = {
      {"andando", {5.5f, 0, 0, 0}},           {"andando2", {3.5f, 0, 0, 3.5f}},    {"andando4", {3.5f, 0, 3.5f, 3.5f}},
      {"deslocar", {3.5f, 3.5f, 3.5f, 3.5f}}, {"andando3", {1.5f, 0, 1.5f, 1.5f}},
  };
  for (const Case& c : cases)
    for (int f = 0; f < 4; ++f) {
      SCOPED_TRACE(std::string(c.cls) + " in " + flags[f].name);
      // Run again for each combination, since the flags are global state and would otherwise carry
      // over from the one before.
      SetUp();
      eng::Object* o = mover(e, c.cls);
      e.frame(0);  // start: andando lifts the pause here, so the flags are set after it
      // The two values stand on either side of the gate's threshold: 2.0 is open and 0.5 is
      // closed.
      state::fase::tempo = flags[f].gate ? 2.0f : 0.5f;
      state::player::parede = flags[f].parede;
      state::instaciar_ulmacobra::pausa = flags[f].pausa;
      run(1);
      // After one second the distance equals the speed, so the table's number is compared
      // directly.
      EXPECT_NEAR(o->position().x, c.speed[f], 1e-3f);
      // No drift along world z shows that the motion follows the object's own facing.
      EXPECT_NEAR(o->position().z, 0, 1e-4f);
      e.scene().destroy(o);
      e.frame(0);
    }
}

TEST_F(TrackTest, AndandoLiftsTheChasePauseBeforeItsFirstFrame) {
  state::instaciar_ulmacobra::pausa = true;
  eng::Object* o = mover(e, "andando");
  e.frame(kDt);
  EXPECT_FALSE(state::instaciar_ulmacobra::pausa);
  // Equality with one full frame of travel shows the pause was lifted before the movement check,
  // not after it.
  EXPECT_NEAR(o->position().x, 5.5f * kDt, 1e-5f) << "so it moves in its first frame";
}

TEST_F(TrackTest, AndandoTresCountsItsDelayDownBeforeTheGateButMovesOnlyAfterIt) {
  eng::Object* o = mover(e, "andando3");
  o->get<track::andando3>()->tempo = 2;
  state::fase::tempo = 0;
  // Three seconds use up the delay of 2 while the gate holds the object in place.
  run(3);
  EXPECT_FLOAT_EQ(o->position().x, 0) << "never before the gate";
  EXPECT_LE(o->get<track::andando3>()->tempo, 0);
  state::fase::tempo = 2;
  // The delay is already spent, so a single frame after the gate opens must move it, with no
  // second wait.
  e.frame(kDt);
  EXPECT_NEAR(o->position().x, 1.5f * kDt, 1e-5f);
  // With the gate open from the start it waits out its delay first.
  eng::Object* p = mover(e, "andando3");
  p->get<track::andando3>()->tempo = 2;
  run(1.99f);
  EXPECT_FLOAT_EQ(p->position().x, 0);
  // In all 2.99 seconds have run, 2 of them waiting, which leaves 0.99 of movement at 1.5 per
  // second, about 1.485. The tolerance absorbs the frame on which the delay ends.
  run(1);
  EXPECT_NEAR(p->position().x, 1.5f * 0.99f, 0.05f);
}

TEST_F(TrackTest, TheBoatWaitsThreeSecondsThenSails) {
  eng::Object* o = mover(e, "barco_nav");
  // Both the stop and the closed gate are set against it, to show that the boat depends on its own
  // delay alone.
  state::player::parede = true;
  state::fase::tempo = 0;
  run(3);
  EXPECT_FLOAT_EQ(o->position().x, 0);
  run(2);
  // Five seconds less the three of waiting leave two, so the expected 1.0 means half a unit per
  // second.
  EXPECT_NEAR(o->position().x, 1.0f, 0.02f);
}

TEST_F(TrackTest, SpinnersTurnAboutTheirOwnAxes) {
  eng::Object* g = e.scene().create("giro");
  g->add("giro");
  eng::Object* b = e.scene().create("buraco");
  b->add("giroBURACO");
  // Fields through the registry's names, as the scene data sets them.
  auto set = [](eng::Object* o, const char* cls, const char* field, float v) {
    // The field's address is found by name and written as a float, so the name must be registered
    // and the member must be a float. An object without the component is left unchanged.
    const eng::ClassInfo* info = eng::Registry::instance().find(cls);
    for (auto& c : o->components())
      if (c->typeName() == cls) *static_cast<float*>(info->field(field)->ptr(*c)) = v;
  };
  set(g, "giro", "giroo", 90);
  set(b, "giroBURACO", "vel", 45);
  // Half a second turns the first by 45 about y and the second by 22.5 about z.
  run(0.5f);
  EXPECT_NEAR(g->eulerAngles().y, 45, 0.01f);
  EXPECT_NEAR(b->eulerAngles().z, 22.5f, 0.01f);
  EXPECT_NEAR(b->eulerAngles().y, 0, 0.01f);
}

class WheelTest : public TrackTest {
 protected:
  // Builds a wheel whose collider and body are linked by hand; atv chooses between the dropping
  // kind and the one that merely stops.
  track::giroRODA* wheel(bool atv) {
    eng::Object* o = make("roda", {0, 5, 0});
    auto* box = o->add<eng::BoxCollider>();
    auto* body = o->add<eng::RigidBody>();
    auto* r = o->add<track::giroRODA>();
    r->colisao = box;
    r->rb = body;
    r->atv = atv;
    return r;
  }
};

TEST_F(WheelTest, ADroppingWheelRollsAsAGhostThenFallsSolidWhenTheRunStops) {
  track::giroRODA* r = wheel(true);
  r->rb->isKinematic = true;  // held in place while it spins
  run(0.25f);
  EXPECT_TRUE(r->colisao->isTrigger);
  EXPECT_FALSE(r->rb->useGravity);
  // The spin is 500 degrees per second, negative about z: a quarter second gives -125, which reads
  // as 235.
  EXPECT_NEAR(r->object().eulerAngles().z, 360 - 125, 0.05f);
  state::player::parede = true;
  // Taken before the frame in which the stop is first seen, so even one more step of spin would
  // show as a difference.
  glm::vec3 turned = r->object().eulerAngles();
  e.frame(kDt);
  EXPECT_EQ(r->object().eulerAngles(), turned) << "the spin stops in the same frame";
  EXPECT_FALSE(r->colisao->isTrigger);
  EXPECT_TRUE(r->rb->useGravity);
}

TEST_F(WheelTest, AWheelWithoutAtvJustStops) {
  track::giroRODA* r = wheel(false);
  // Switched off beforehand, so that the last checks would notice if the stop turned gravity on
  // for this kind too.
  r->rb->useGravity = false;
  e.frame(kDt);
  EXPECT_FALSE(r->colisao->isTrigger);
  state::player::parede = true;
  glm::vec3 turned = r->object().eulerAngles();
  run(0.5f);
  EXPECT_EQ(r->object().eulerAngles(), turned);
  EXPECT_FALSE(r->rb->useGravity);
  EXPECT_FALSE(r->colisao->isTrigger);
}

TEST_F(TrackTest, GravidadeHoldsItsObjectUntilTheDelayThenPushesItDown) {
  struct Case {
    float peso;
    bool pushed;
  };
  // With peso 0 the body is still released after the delay but has nothing to move it, which
  // separates the release from the push.
  for (Case c : {Case{200, true}, Case{0, false}}) {
    SCOPED_TRACE(testing::Message() << "peso " << c.peso);
    eng::Object* o = make("vaso", {0, 10, 0});
    auto* body = o->add<eng::RigidBody>();
    body->useGravity = false;  // only the behaviour's own push
    auto* g = o->add<track::gravidade>();
    g->delay = 1;
    g->peso = c.peso;
    run(0.98f);
    // The test never assigns rb, so this shows that the behaviour finds the body on its own
    // object.
    EXPECT_EQ(g->rb.get(), body);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FLOAT_EQ(o->position().y, 10);
    // The total is now 1.48 seconds, about 0.48 past the delay.
    run(0.5f);
    EXPECT_FALSE(body->isKinematic) << "handed to physics";
    if (c.pushed) {
      EXPECT_LT(body->velocity.y, 0);
      EXPECT_LT(o->position().y, 10);
    } else {
      EXPECT_FLOAT_EQ(body->velocity.y, 0);
      EXPECT_FLOAT_EQ(o->position().y, 10);
    }
    e.scene().destroy(o);
    e.frame(0);
  }
}

TEST_F(TrackTest, AutoDestroyClearsFarCopiesAfterFiveSecondsOfOpenPlayOnlyWhileRunning) {
  struct Case {
    const char* name;
    float gate;
    bool parede;
    glm::vec3 at;
    bool gone;
  };
  // Only the first row meets all the conditions; each of the others breaks just one, so a survivor
  // points to the condition that kept it.
  const Case cases[] = {
      {"far, open play", 2, false, {0, 0, 30}, true},
      {"far, gate closed", 0.5f, false, {0, 0, 30}, false},
      {"far, run stopped", 2, true, {0, 0, 30}, false},
      {"near", 2, false, {0, 0, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state::player::posicao_player = {0, 0, 0};
    state::fase::tempo = c.gate;
    state::player::parede = c.parede;
    eng::Object* o = make("copia", c.at);
    o->add<track::autoDESTROY>();
    eng::Handle<eng::Object> h(o);
    // The checks bracket the five seconds: 4.95 is just short, and the next run ends at 5.95.
    run(4.95f);
    EXPECT_TRUE(h) << "not before 5 s";
    run(1);
    EXPECT_EQ(!h, c.gone);
    if (h) {
      // The runner is at the origin, so the distance is the length of the position. It is measured
      // even with the gate closed or the run stopped, since those rows reach this check too.
      EXPECT_NEAR(o->get<track::autoDESTROY>()->distancia, glm::length(c.at), 1e-4f);
      e.scene().destroy(o);
    }
    e.frame(0);
  }
}

TEST_F(TrackTest, DamageCopiesAndExplosionsGoOnTheirOwnClocks) {
  // Stopped run and closed gate together: neither may hold these clocks back.
  state::player::parede = true;
  state::fase::tempo = 0;
  eng::Object* d = make("dano");
  d->add<track::autoDESTROYdano>();
  eng::Object* x = make("explosao");
  x->add<eng::MeshRenderer>();
  eng::Object* seg = make("fumaca");
  x->add<track::explosao>()->seg = seg;
  // Handles are taken now because some of these objects go during the test.
  eng::Handle<eng::Object> hd(d), hseg(seg), hx(x);
  run(0.09f);
  EXPECT_NE(x->get<eng::MeshRenderer>(), nullptr);
  EXPECT_TRUE(hseg);
  // Total 0.12 seconds, just past the flash's tenth of a second.
  run(0.03f);
  EXPECT_EQ(x->get<eng::MeshRenderer>(), nullptr) << "no longer drawn";
  EXPECT_FALSE(hseg);
  // Total 1.97 seconds; the next run ends at 2.02, so the damage copy must go in between, at about
  // two seconds.
  run(1.85f);
  EXPECT_TRUE(hd);
  run(0.05f);
  EXPECT_FALSE(hd);
  EXPECT_TRUE(hx) << "the flash's own object stays";
}

TEST_F(TrackTest, TheTrailEmitsWhileItsFlagIsSet) {
  eng::Object* o = make("rastro");
  auto* p = o->add<eng::ParticleEmitter>();
  // Starts off, so that emission in the first frame can only come from the behaviour.
  p->emitting = false;
  o->add<track::rastro>()->lol = p;
  e.frame(kDt);
  EXPECT_TRUE(state::rastro::atv) << "set before its first frame";
  EXPECT_TRUE(p->emitting);
  state::rastro::atv = false;
  e.frame(kDt);
  EXPECT_FALSE(p->emitting);
  state::rastro::atv = true;
  e.frame(kDt);
  EXPECT_TRUE(p->emitting);
}

}  // namespace
