// The spawners: segments along the world z axis, the closing segment, the dropper's and the
// shooter's cycles, and the clouds.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "track/inst_nuvem.hpp"
#include "track/instanciarObj.hpp"
#include "track/instanciarPLANO.hpp"
#include "track/nuvem.hpp"
#include "track/tiro.hpp"
#include "track_fixture.hpp"

using track_test::kDt;
using track_test::TrackTest;

namespace {

// A snapshot by value, so it stays usable after later frames change the scene.
struct Laid {
  int index;  // which template
  glm::vec3 position;
  glm::quat rotation;
};

// The spawner stands off the z axis and is turned by 30 degrees, so a segment that wrongly took
// its position, or failed to take its rotation, would show.
class PlanoTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    spawnerObj = make("spawner", {7, 3, -50});
    spawnerObj->setEulerAngles({0, 30, 0});
    spawner = spawnerObj->add<track::instanciarPLANO>();
    // The bound is inclusive: eleven templates, seg0 to seg9 for the draw and seg10 as the closing
    // one.
    for (int i = 0; i <= 10; ++i)
      spawner->obstaculo.push_back(eng::Prefab{e.scene().createTemplate("seg" + std::to_string(i))});
  }
  // Every segment laid so far, in creation order.
  std::vector<Laid> laid() {
    // Copies keep their template's name, so the number after "seg" tells which template was used:
    // "seg10" gives 10. Unlike count(), this does not leave out objects pending destruction.
    std::vector<Laid> out;
    for (auto& o : e.scene().objects())
      if (o->name.rfind("seg", 0) == 0) out.push_back({std::stoi(o->name.substr(3)), o->position(), o->rotation()});
    return out;
  }
  eng::Object* spawnerObj = nullptr;
  track::instanciarPLANO* spawner = nullptr;
};

TEST_F(PlanoTest, SegmentsLieAtThirtySixtyNinetyOnTheWorldAxisWhereverTheSpawnerStands) {
  e.random().seed(7);
  e.frame(kDt);
  ASSERT_EQ(laid().size(), 1u) << "the first segment comes in the first open frame";
  run(5.4f);
  EXPECT_EQ(laid().size(), 2u);
  run(5.4f);
  EXPECT_EQ(laid().size(), 3u);
  // Fifty seconds hold nine more waits of 5.4 s (48.6 s), so the floor of ten segments below
  // leaves some room.
  run(50);
  auto segs = laid();
  ASSERT_GE(segs.size(), 10u);
  for (size_t i = 0; i < segs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "segment " << i);
    EXPECT_EQ(segs[i].position, glm::vec3(0, 0, 30.0f * (i + 1)));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(glm::abs(glm::dot(segs[i].rotation, spawnerObj->rotation())), 1.0f, 1e-6f);
    EXPECT_GE(segs[i].index, 0);
    EXPECT_LE(segs[i].index, 9) << "the closing segment is never drawn";
  }
}

TEST_F(PlanoTest, TheClockStartsAfterTheGateAndTheNextSegmentWaitsFivePointFourSeconds) {
  // The gate reads this shared field: 0.5 keeps it shut, while 1.01 below opens it.
  state::fase::tempo = 0.5f;
  run(2);
  EXPECT_TRUE(laid().empty()) << "the start gate holds the track back";
  EXPECT_FLOAT_EQ(spawner->tempo, 0) << "and its clock";
  state::fase::tempo = 1.01f;
  e.frame(kDt);
  EXPECT_EQ(laid().size(), 1u);
  // 5.4 s is 345.6 frames: the next segment comes in frame 346.
  for (int i = 0; i < 345; ++i) e.frame(kDt);
  EXPECT_EQ(laid().size(), 1u);
  e.frame(kDt);
  EXPECT_EQ(laid().size(), 2u);
}

TEST_F(PlanoTest, AStoppedRunLaysNothingAndTheClockKeepsItsValue) {
  e.frame(kDt);
  state::player::parede = true;
  // Long enough for three waits of 5.4 s. The missed turns are not made up: one segment follows
  // afterwards, at 60, because posicao stayed at 30.
  run(20);
  EXPECT_EQ(laid().size(), 1u);
  EXPECT_EQ(spawner->posicao, 30);
  // The clock ran on, so the segment comes at once when the flag clears.
  state::player::parede = false;
  e.frame(kDt);
  EXPECT_EQ(laid().size(), 2u);
  EXPECT_EQ(laid().back().position.z, 60);
}

TEST_F(PlanoTest, TheClosingSegmentIsLaidOnceAtTheNextTurnAndLaterTurnsLayNothing) {
  state::instanciarPLANO::atv_final = true;
  e.frame(kDt);
  EXPECT_FALSE(state::instanciarPLANO::atv_final) << "cleared before the first frame";
  ASSERT_EQ(laid().size(), 1u);
  EXPECT_LT(laid()[0].index, 10);
  // Set again only after the first frame, since a flag raised earlier is cleared and the first
  // segment is then an ordinary one.
  state::instanciarPLANO::atv_final = true;
  run(5.45f);
  ASSERT_EQ(laid().size(), 2u);
  EXPECT_EQ(laid()[1].index, 10);
  EXPECT_EQ(laid()[1].position, glm::vec3(0, 0, 60));
  // Three more turns without a segment: 60 + 3 × 30 gives the 150 checked below.
  run(5.4f * 3);
  EXPECT_EQ(laid().size(), 2u);
  EXPECT_EQ(spawner->posicao, 150) << "the turns still advance";
}

class DropperTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    eng::Object* o = make("dropper", {4, 2, 9});
    dropper = o->add<track::instanciarObj>();
    dropper->obstaculo = eng::Prefab{e.scene().createTemplate("pedra")};
  }
  // Runs until the next drop and returns the seconds it took (-1 if none in 10 s).
  float untilDrop() {
    // Waits are measured from the call, so calling again right after a drop gives the interval
    // between drops. The 640 frames are 10 s, beyond the longest wait of 6 s.
    int before = count("pedra");
    for (int i = 1; i <= 640; ++i) {
      e.frame(kDt);
      if (count("pedra") > before) return i * kDt;
    }
    return -1;
  }
  track::instanciarObj* dropper = nullptr;
};

// Each seed starts with a new dropper, because the first wait has a narrower range than the later
// ones and can be seen only once per dropper.
TEST_F(DropperTest, DropsAfterWholeSecondsOneToFiveFirstAndOneToSixAfter) {
  std::vector<int> seen;
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    e.random().seed(seed);
    // A fresh dropper for each seed.
    for (auto& o : e.scene().objects())
      if (o->name == "dropper" || o->name == "pedra") e.scene().destroy(o.get());
    // Destruction can be pending, so a frame runs before the replacement is made; its zero length
    // adds no time to a clock.
    e.frame(0);
    // Called by hand to reset the shared state and point dropper at a new object, as the old one
    // has just been destroyed.
    SetUp();
    for (int n = 0; n < 8; ++n) {
      float t = untilDrop();
      ASSERT_GT(t, 0);
      // The clock must pass a whole number: the first frame after it.
      int whole = static_cast<int>(std::ceil(t - kDt));
      // For a wait of 3 s, frame 192 brings the clock to exactly 3 and frame 193 drops, at 3 +
      // kDt. A drop at 3.5 s would round up to 4 and fail here.
      EXPECT_NEAR(t, whole + kDt, 1e-4f);
      EXPECT_GE(whole, 1);
      EXPECT_LE(whole, n == 0 ? 5 : 6);
      // First drops are left out, so a 6 found at the end must come from a later wait.
      if (n > 0) seen.push_back(whole);
    }
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 6), seen.end()) << "6 s can come after the first drop";
}

TEST_F(DropperTest, DropsAtItsOwnPlaceAndNothingWhileTheRunIsStopped) {
  dropper->object().setEulerAngles({0, 45, 0});
  float t = untilDrop();
  ASSERT_GT(t, 0);
  for (auto& o : e.scene().objects())
    if (o->name == "pedra") {
      EXPECT_EQ(o->position(), glm::vec3(4, 2, 9));
      EXPECT_NEAR(glm::abs(glm::dot(o->rotation(), dropper->object().rotation())), 1.0f, 1e-6f);
    }
  state::player::parede = true;
  // Longer than any wait, so a drop is already due when the flag clears and comes in the very next
  // frame.
  run(10);
  EXPECT_EQ(count("pedra"), 1);
  EXPECT_GT(dropper->tempo, 9.9f) << "its clock runs on";
  state::player::parede = false;
  e.frame(kDt);
  EXPECT_EQ(count("pedra"), 2);
}

class ShooterTest : public TrackTest {
 protected:
  track::tiro* shooter(float limit, float inicial) {
    eng::Object* o = make("canhao", {1, 2, 3});
    auto* t = o->add<track::tiro>();
    t->limit = limit;
    t->temp_inicial = inicial;
    t->objeto = eng::Prefab{e.scene().createTemplate("bala")};
    return t;
  }
  // The times of the shots fired within the given seconds.
  std::vector<float> shots(float seconds) {
    std::vector<float> out;
    // Dividing by kDt is exact for whole seconds, so the cast loses nothing: 12 s gives 768
    // frames.
    int n = static_cast<int>(seconds / kDt);
    for (int i = 1; i <= n; ++i) {
      int before = count("bala");
      e.frame(kDt);
      if (count("bala") > before) out.push_back(i * kDt);
    }
    return out;
  }
};

// With limit 2 the cycle lasts 3 s and the shot falls 2 s into it, which gives 2, 5, 8 and 11.
TEST_F(ShooterTest, FiresAtLimitThenEveryLimitPlusOneSeconds) {
  shooter(2, 0);
  state::player::parede = true;  // the shooter ignores the run and the gate
  state::fase::tempo = 0;
  auto t = shots(12);
  ASSERT_EQ(t.size(), 4u);
  const float expected[] = {2, 5, 8, 11};
  for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 0.1f) << "shot " << i;
}

// The clock starts at 4, past the 3 s cycle. After the shot in frame one it counts from 0, so the
// next comes 2 s later and a third would fall outside the 3 s watched.
TEST_F(ShooterTest, AClockStartingPastTheCycleFiresInTheFirstFrameAndRestarts) {
  shooter(2, 4);
  auto t = shots(3);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_FLOAT_EQ(t[0], kDt);
  EXPECT_NEAR(t[1], 2 + kDt, 0.05f) << "the cycle restarted from 0 in the first frame";
}

TEST_F(TrackTest, CloudsDriftAlongTheirOwnXAndComeBackOnTheirCycles) {
  eng::Object* rec = make("ceu");
  auto* n = rec->add<track::inst_nuvem>();
  std::vector<eng::Object*> clouds;
  for (int i = 0; i < 4; ++i) {
    eng::Object* c = make("nuvem" + std::to_string(i), {0, 100, 0});
    c->setEulerAngles({0, 90, 0});  // own x is world -z
    c->add<track::nuvem>();
    clouds.push_back(c);
    n->nuvens.push_back(c);
  }
  // Forty frames of a quarter second, also a power of two. The 100 units covered in 10 s show a
  // drift of 10 units per second.
  run(10, 1.0f / 4);
  EXPECT_NEAR(clouds[2]->position().z, -100, 1e-2f);
  EXPECT_NEAR(clouds[2]->position().x, 0, 1e-2f);
  // Brings the total to 100.25 s, one frame past 100 s. An untouched cloud is then at z -1002.5,
  // and the one put back has moved 2.5.
  run(90.25f, 1.0f / 4);
  // Past 100 s only the second cloud was put back, and has drifted one frame since.
  EXPECT_NEAR(glm::distance(clouds[2]->position(), glm::vec3(-200, 582, -2.5f)), 0, 1e-2f);
  EXPECT_NEAR(clouds[1]->position().z, -1002.5f, 1e-1f);
  EXPECT_NEAR(clouds[0]->position().z, -1002.5f, 1e-1f) << "element 0 is not recycled";
  // Drift changes only z here, so x and y still show where a cloud was put back, whichever frame
  // that happened in.
  run(30, 1.0f / 4);
  EXPECT_NEAR(clouds[1]->position().x, -212, 1e-2f);
  EXPECT_NEAR(clouds[1]->position().y, 847, 1e-2f);
  run(10, 1.0f / 4);
  EXPECT_NEAR(clouds[3]->position().y, 233.2f, 1e-2f);
}

}  // namespace
