// The scenery animators: the siren's windows, the storm lights, the hue lamp, the glow, the
// beer sign, the height lock and the two followers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "scenery/brilho.hpp"
#include "scenery/cirene.hpp"
#include "scenery/fixaposicao_y.hpp"
#include "scenery/lua.hpp"
#include "scenery/luz_som.hpp"
#include "scenery/predio_cerpa.hpp"
#include "scenery/receber_localizacao.hpp"
#include "scenery/receber_rotacao.hpp"
#include "scenery/register.hpp"
#include "scenery/sol.hpp"
#include "state/state.hpp"

namespace {

// A power of two, so that clocks add up exactly.
constexpr float kDt = 1.0f / 256;

// Runs the scenery behaviours in a bare engine, one small scene per test, and checks the lights,
// transforms and active flags they change. SetUp registers the component types before a test adds
// one and resets the run state, which is global and would otherwise leak from test to test. Tests
// then set fields, step frames by hand or with until(), and compare. A behaviour's fields are
// filled before its first frame, because some read them or look things up when they start.
class SceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineComponents();
    scenery::registerBehaviours(eng::Registry::instance());
    state::resetAll();
  }
  // Runs frames until the total time reaches t seconds.
  void until(float t) {
    // The target is absolute, counted from the start of the test, so calls must ask for growing
    // times. It stops on the first whole frame at or past t: 0.02 s takes 6 frames and ends at
    // 0.0234. Frames run directly with e.frame are not counted in elapsed.
    while (elapsed < t) {
      e.frame(kDt);
      elapsed += kDt;
    }
  }
  float elapsed = 0;
  eng::Engine e;
};

TEST_F(SceneryTest, TheSirenFlashesFiveTimesInItsWindowsAndKeepsItsStateInTheGaps) {
  eng::Object* light = e.scene().create("luz");
  // Starts dark, so the first lit sample can only come from the siren.
  light->setActive(false);
  e.scene().create("sirene")->add<scenery::cirene>()->lol = light;
  struct Sample {
    float t;
    bool on;
  };
  // One sample in each window and in each gap after it; then dark; then the next cycle.
  const Sample samples[] = {{0.02f, true},   {0.05f, false}, {0.075f, false}, {0.10f, true},   {0.135f, true},
                            {0.165f, false}, {0.20f, false}, {0.23f, true},   {0.26f, true},   {0.29f, false},
                            {0.325f, false}, {0.355f, true}, {0.39f, true},   {0.425f, false}, {0.46f, false},
                            {0.49f, true},   {0.525f, true}, {0.55f, false},  {1.19f, false},  {1.215f, true},
                            {1.25f, false},  {1.30f, true}};
  // The samples are in rising order because until() cannot go back. The last three repeat the on,
  // off, on of 0.02, 0.05 and 0.10 s about 1.2 s later.
  for (const Sample& s : samples) {
    until(s.t);
    EXPECT_EQ(light->activeSelf(), s.on) << "at " << s.t << " s";
  }
}

TEST_F(SceneryTest, ASirenStartingInAGapChangesNothingUntilTheNextWindow) {
  eng::Object* light = e.scene().create("luz");
  light->setActive(false);
  auto* c = e.scene().create("sirene")->add<scenery::cirene>();
  c->lol = light;
  // Starts the clock between two windows. Five frames bring it to 0.0895, still in the gap; by
  // 0.025 s seven frames have run and it stands at 0.0973, inside the next lit window.
  c->tempo = 0.07f;
  until(0.0195f);  // the clock at 0.0895
  EXPECT_FALSE(light->activeSelf());
  until(0.025f);
  EXPECT_TRUE(light->activeSelf());
}

// Shared by the two storm lights, which differ here only in the resting intensity passed as rest.
// tempo counts down the seconds left in the interval.
template <class StormLight>
void stormLight(eng::Engine& e, float rest) {
  eng::Object* o = e.scene().create("tempestade");
  auto* light = o->add<eng::Light>();
  auto* s = o->add<StormLight>();
  // A frame of zero length lets the component start, find its light and draw an interval without
  // spending any of it, so tempo is still whole below.
  e.frame(0);
  EXPECT_EQ(s->luz.get(), light) << "its own light";
  EXPECT_EQ(s->tempo, std::floor(s->tempo)) << "a whole number of seconds";
  EXPECT_GE(s->tempo, 5);
  EXPECT_LE(s->tempo, 11);
  // From 5 s left: resting for 4 s, then three flashes in the last second.
  s->tempo = 5;
  struct Sample {
    float left;
    float intensity;
  };
  // Each flash sampled near both of its ends.
  const Sample samples[] = {{4.0f, rest},  {1.01f, rest}, {0.99f, rest}, {0.96f, rest}, {0.9f, rest},
                            {0.84f, 3},    {0.76f, 3},    {0.6f, rest},  {0.54f, 3},    {0.46f, 3},
                            {0.35f, rest}, {0.24f, 3},    {0.16f, 3},    {0.14f, rest}, {0.01f, rest}};
  // tempo only falls, so the samples run from high to low. Asking for 0.84 stops at 215/256, about
  // 0.8398, just inside the first flash.
  for (const Sample& m : samples) {
    while (s->tempo > m.left) e.frame(kDt);
    EXPECT_FLOAT_EQ(light->intensity, m.intensity) << "with " << s->tempo << " s left";
  }
  // The frame in which it reaches 0 or less draws the next interval.
  while (s->tempo < 1) e.frame(kDt);
  // The loop above ends on the very frame that draws, before anything is subtracted, so the value
  // must still be whole.
  EXPECT_EQ(s->tempo, std::floor(s->tempo)) << "a fresh whole interval";
  EXPECT_GE(s->tempo, 5);
  EXPECT_LE(s->tempo, 11);
}

TEST_F(SceneryTest, TheMoonLightRestsAtPointEightAndFlashesAtThree) { stormLight<scenery::lua>(e, 0.8f); }

TEST_F(SceneryTest, TheSunLightRestsAtOnePointTwoAndFlashesAtThree) { stormLight<scenery::sol>(e, 1.2f); }

// A flash is the light going up and coming back; whatever the frame rate, no second of a long
// storm holds more than three of them, and every interval still ends in its three.
TEST_F(SceneryTest, AStormNeverFlashesMoreThanThreeTimesInAnySecond) {
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    // The same seed for each frame rate makes a failure repeatable and independent of the rates
    // tried before.
    e.random().seed(7);
    eng::Object* o = e.scene().create("tempestade");
    auto* light = o->add<eng::Light>();
    o->add<scenery::sol>();
    e.frame(0);
    std::vector<float> rises;  // when each flash began
    bool lit = false;
    float t = 0;
    for (; t < 120; t += dt) {
      e.frame(dt);
      // 1.2 is the resting level of sol, so anything above it is a flash.
      bool now = light->intensity > 1.2f;
      // Only the change from dark to lit counts, so a flash lasting several frames is one entry.
      if (now && !lit) rises.push_back(t);
      lit = now;
    }
    // Intervals of 5 to 11 s: at least ten in two minutes, three flashes each.
    EXPECT_GE(rises.size(), 30u) << "dt " << dt;
    // Compares each flash with the third one before it: if those are a second or more apart, no
    // shorter span can hold four. Within one burst the starts are about 0.3 s apart, so a fourth
    // flash there would fail at about 0.9 s.
    for (size_t i = 3; i < rises.size(); ++i)
      EXPECT_GE(rises[i] - rises[i - 3], 1.0f)
          << "four flashes within a second from " << rises[i - 3] << " s, dt " << dt;
    // Removes the light and runs an empty frame, so the next rate starts with a storm of its own.
    e.scene().destroy(o);
    e.frame(0);
  }
}

TEST_F(SceneryTest, StormLightIntervalsCoverFiveToElevenSeconds) {
  // Twelve slots, so that the drawn seconds, 5 to 11, index it directly.
  std::vector<int> seen(12, 0);
  for (int seed = 1; seed <= 200; ++seed) {
    e.random().seed(seed);
    auto* s = e.scene().create("luz")->add<scenery::lua>();
    e.frame(0);
    int t = static_cast<int>(s->tempo);
    // These must be ASSERTs: a value out of range has to end the test before it is used as an
    // index.
    ASSERT_GE(t, 5);
    ASSERT_LE(t, 11);
    ++seen[t];
    e.scene().destroy(&s->object());
  }
  for (int t = 5; t <= 11; ++t) EXPECT_GT(seen[t], 0) << t << " s never drawn";
}

// Names the colour by the channels that are full (> 0.9) and empty (< 0.1).
std::string hue(const eng::Color& c) {
  // Colours between two hues, as well as black, white and grey, give an empty string, which the
  // caller skips.
  auto full = [](float v) { return v > 0.9f; };
  auto none = [](float v) { return v < 0.1f; };
  if (full(c.r) && none(c.g) && none(c.b)) return "red";
  if (full(c.r) && none(c.g) && full(c.b)) return "magenta";
  if (none(c.r) && none(c.g) && full(c.b)) return "blue";
  if (none(c.r) && full(c.g) && full(c.b)) return "cyan";
  if (none(c.r) && full(c.g) && none(c.b)) return "green";
  if (full(c.r) && full(c.g) && none(c.b)) return "yellow";
  return "";
}

// Each frame the lamp first copies cor to the mesh and then advances cor, so the mesh is one frame
// behind.
TEST_F(SceneryTest, TheLampRunsThroughTheHuesAndItsMaterialShowsThePreviousFrame) {
  eng::Object* bulb = e.scene().create("lampada");
  auto* mesh = bulb->add<eng::MeshRenderer>();
  auto* l = e.scene().create("luz_som")->add<scenery::luz_som>();
  l->luz = mesh;
  l->velocidade = 1;
  l->cor = {1, 0, 0, 0.5f};
  e.frame(kDt);
  EXPECT_EQ(mesh->color, (eng::Color{1, 0, 0, 0.5f})) << "written before the change";
  // From pure red, blue rises first, by velocidade times the frame time: 1/256 here.
  EXPECT_FLOAT_EQ(l->cor.b, kDt);
  std::vector<std::string> order{"red"};
  for (int i = 0; i < 256 * 12; ++i) {
    eng::Color before = l->cor;
    e.frame(kDt);
    EXPECT_EQ(mesh->color, before);
    std::string h = hue(l->cor);
    // Skips the in-between colours and records a hue only when it differs from the last, so many
    // frames of red give one entry.
    if (!h.empty() && h != order.back()) order.push_back(h);
    ASSERT_FLOAT_EQ(l->cor.a, 0.5f);
  }
  ASSERT_GE(order.size(), 7u);
  // Twelve seconds may run past one lap; seven entries are a full lap back to red.
  order.resize(7);
  EXPECT_EQ(order, (std::vector<std::string>{"red", "magenta", "blue", "cyan", "green", "yellow", "red"}));
}

TEST_F(SceneryTest, AGreyLampNeverChanges) {
  eng::Object* bulb = e.scene().create("lampada");
  auto* mesh = bulb->add<eng::MeshRenderer>();
  auto* l = e.scene().create("luz_som")->add<scenery::luz_som>();
  l->luz = mesh;
  l->velocidade = 5;
  l->cor = {0.5f, 0.5f, 0.5f, 1};
  // With equal channels there is no hue to turn, so ten seconds at speed 5 must leave cor exactly
  // as it was.
  until(10);
  EXPECT_EQ(l->cor, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(mesh->color, l->cor);
}

TEST_F(SceneryTest, TheGlowFacesTheMainCameraAndStaysStillWithoutOne) {
  eng::Object* cam = e.scene().create("Main Camera");
  cam->setPosition({0, 5, -10});
  eng::Object* glow = e.scene().create("brilho");
  glow->setPosition({2, 1, 3});
  glow->add<scenery::brilho>();
  e.frame(kDt);
  glm::vec3 want = glm::normalize(glm::vec3(0, 5, -10) - glm::vec3(2, 1, 3));
  EXPECT_NEAR(glm::distance(glow->forward(), want), 0, 1e-4f);
  // It follows the camera as it moves.
  cam->setPosition({20, 1, 3});
  e.frame(kDt);
  // The camera is now at the glow's height and depth, 18 units along x, so the direction is
  // exactly the x axis.
  EXPECT_NEAR(glm::distance(glow->forward(), glm::vec3(1, 0, 0)), 0, 1e-4f);

  eng::Object* lone = e.scene().create("brilho2");
  lone->setEulerAngles({0, 30, 0});
  // Renamed before the second glow is added, so that its search by name finds nothing.
  cam->name = "Camera";  // none named "Main Camera" when it starts
  lone->add<scenery::brilho>();
  glm::quat still = lone->rotation();
  for (int i = 0; i < 10; ++i) e.frame(kDt);
  EXPECT_EQ(lone->rotation(), still);
}

TEST_F(SceneryTest, TheBeerSignBlinksEmptiesAndRefillsOnItsLoop) {
  auto* p = e.scene().create("predio")->add<scenery::predio_cerpa>();
  eng::Object* c1 = e.scene().create("cerpa1");
  eng::Object* c2 = e.scene().create("cerpa2");
  eng::Object* cheio = e.scene().create("copo_cheio");
  eng::Object* vazio = e.scene().create("copo_vazio");
  // Only y is meant to change, so x and z get values of their own that would show a stray write.
  cheio->setLocalScale({2, 1, 3});
  cheio->setPosition({1, 3, 0});
  p->cerpa1 = c1;
  p->cerpa2 = c2;
  p->copo_cheio = cheio;
  p->copo_vazio = vazio;
  p->escala_normal = 1;
  p->posicao_normal = 3;
  // The three low heights differ, so a check can tell which is in use: 2 at 3.5 s is
  // posicao_baixa2.
  p->posicao_baixa1 = 1;
  p->posicao_baixa2 = 2;
  p->posicao_baixa3 = 0;
  auto panels = [&] {
    EXPECT_EQ(c1->activeSelf(), c2->activeSelf()) << "the panels go together";
    return c1->activeSelf();
  };
  until(0.75f);
  EXPECT_FALSE(panels());
  EXPECT_TRUE(cheio->activeSelf());
  until(1.75f);
  EXPECT_TRUE(panels());
  until(2.75f);
  EXPECT_FALSE(panels());
  EXPECT_FALSE(cheio->activeSelf());
  EXPECT_FALSE(vazio->activeSelf());
  until(3.5f);
  EXPECT_TRUE(cheio->activeSelf());
  EXPECT_TRUE(vazio->activeSelf());
  EXPECT_EQ(cheio->localScale(), glm::vec3(2, 0, 3));
  EXPECT_EQ(cheio->position(), glm::vec3(1, 2, 0));
  until(5);
  // Growth has run for about 1 s by now: 0.5 per second from scale 0, and 0.15 per second from
  // height 2. The scale is thus full near 6 s and the height near 10.7 s.
  EXPECT_NEAR(cheio->localScale().y, 0.5f, 0.01f);
  EXPECT_NEAR(cheio->position().y, 2.15f, 0.01f);
  // Full again: both limits passed, the growth stops.
  until(12.5f);
  EXPECT_GE(cheio->localScale().y, 1);
  // The limit is tested before a step is added, so the value may overshoot by up to one step, with
  // 1e-5 spare for rounding.
  EXPECT_LT(cheio->localScale().y, 1 + 0.5f * kDt + 1e-5f);
  EXPECT_GE(cheio->position().y, 3);
  EXPECT_LT(cheio->position().y, 3 + 0.15f * kDt + 1e-5f);
  EXPECT_EQ(cheio->localScale().x, 2);
  const std::pair<float, bool> blinks[] = {
      {13.25f, true}, {14.25f, false}, {15.25f, true}, {16.25f, false}, {17.25f, true}};
  for (auto [t, on] : blinks) {
    until(t);
    EXPECT_EQ(panels(), on) << "at " << t << " s";
  }
  // The loop restarts at 18 s.
  until(18.1f);
  // The clock wraps rather than running on: about 0.1 s into the new loop, and dark again at 0.75
  // s as in the first.
  EXPECT_LT(p->tempo, 0.11f);
  until(18.75f);
  EXPECT_FALSE(panels());
}

TEST_F(SceneryTest, TheHeightLockKeepsTheStartingHeightOnly) {
  eng::Object* o = e.scene().create("placa");
  o->setPosition({1, 4, 2});
  o->add<scenery::fixaposicao_y>();
  e.frame(kDt);
  // Moves all three axes; x and z must stay as set, and only y returns to 4.
  o->setPosition({3, 9, -5});
  e.frame(kDt);
  EXPECT_EQ(o->position(), glm::vec3(3, 4, -5));
}

TEST_F(SceneryTest, ThePositionFollowerClearsTheStopAndFollowsUntilTheRunStops) {
  state::player::parede = true;  // left over from the last scene
  eng::Object* pivo = e.scene().create("pivo");
  pivo->setPosition({1, 2, 3});
  eng::Object* o = e.scene().create("seguidor");
  o->add<scenery::receber_localizacao>()->pivo = pivo;
  e.frame(kDt);
  EXPECT_FALSE(state::player::parede);
  EXPECT_EQ(o->position(), glm::vec3(1, 2, 3));
  // The old flag is cleared once, at the start. Set again during the run it stays, and the
  // follower holds its last position.
  state::player::parede = true;
  pivo->setPosition({5, 5, 5});
  e.frame(kDt);
  EXPECT_EQ(o->position(), glm::vec3(1, 2, 3));
}

TEST_F(SceneryTest, TheHeadingFollowerCopiesOnlyTheHeadingAndSwapsBodiesForGood) {
  struct Case {
    const char* name;
    bool bodies;
    bool parede, pausa;
  };
  // Either flag alone must swap the bodies, and with no bodies given the swap must do nothing.
  const Case cases[] = {
      {"stopped run", true, true, false}, {"chase pause", true, false, true}, {"no bodies given", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine and the global flags, so each begins from a clean state.
    state::resetAll();
    eng::Object* pivo = e.scene().create("pivo");
    pivo->setEulerAngles({20, 70, 10});
    eng::Object* o = e.scene().create("seguidor");
    auto* r = o->add<scenery::receber_rotacao>();
    r->pivo = pivo;
    eng::Object* vivo = e.scene().create("vivo");
    eng::Object* morto = e.scene().create("morto");
    morto->setActive(false);
    if (c.bodies) {
      r->corpovivo = vivo;
      r->corpomorto = morto;
    }
    e.frame(kDt);
    // Pitch 20 and roll 10 are dropped; only the heading of 70 comes across.
    EXPECT_NEAR(glm::distance(o->eulerAngles(), glm::vec3(0, 70, 0)), 0, 1e-3f);
    EXPECT_TRUE(vivo->activeSelf());
    state::player::parede = c.parede;
    state::instaciar_ulmacobra::pausa = c.pausa;
    e.frame(kDt);
    EXPECT_EQ(vivo->activeSelf(), !c.bodies);
    EXPECT_EQ(morto->activeSelf(), c.bodies);
    state::player::parede = state::instaciar_ulmacobra::pausa = false;
    // With both flags cleared the heading is followed again, yet the bodies must not swap back.
    pivo->setEulerAngles({0, 200, 0});
    e.frame(kDt);
    EXPECT_EQ(vivo->activeSelf(), !c.bodies) << "one way";
    EXPECT_NEAR(o->eulerAngles().y, 200, 1e-3f);
    for (eng::Object* x : {pivo, o, vivo, morto}) e.scene().destroy(x);
    e.frame(0);
  }
}

}  // namespace
