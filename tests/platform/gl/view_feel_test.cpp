// What the drawing adds to the camera: the follow camera's smoothed scroll, with its subject
// kept in place, and the shake and red glow of a hit.
#ifdef LANERUN_HAS_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/level_play.hpp"
#include "platform/gl/view_feel.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

// The first level as the window draws it, played by the autoplayer (lane changes, jumps,
// slides) at 60 and at 15 frames a second: the runner keeps to its lane point, so the rules'
// camera scrolls the street by the same step every frame, and the view draws it as it is.
TEST(ViewFeel, TheFirstLevelScrollsEvenlyEveryFrameAsTheRulesPutIt) {
  for (float dt : {1.0f / 60, 1.0f / 15}) {
    SCOPED_TRACE(testing::Message() << "dt " << dt);
    state::resetAll();
    auto dir = testing_support::tempDir("view-feel-level");
    {
      game::Options o;
      o.headless = true;
      o.dataDir = dir.string();
      o.sets = {{"personagem", "1"}};
      game::Session s(o);
      s.start("fase01_1");
      eng::Engine& e = s.engine();
      gfx::ViewFeel feel;
      bot::Autoplayer bot;
      std::vector<float> drawn;
      for (float t = 0; t < 10; t += dt) {
        bot.frame(e);
        e.frame(dt);
        ASSERT_FALSE(state::player::parede) << "the autoplayer keeps running through the first ten seconds";
        eng::Object* cam = e.activeCamera();
        ASSERT_NE(cam, nullptr);
        feel.update(e, cam, dt, true);
        if (t < 2) continue;  // the first level's start gate
        if (e.lastImpact().count == 0) {
          EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "drawn where the rules put it";
        }
        drawn.push_back(cam->position().z + feel.eyeOffset().z);
      }
      for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i] - drawn[i - 1], state::player::kRunSpeed * dt, 1e-3f) << "frame " << i;
    }
    std::filesystem::remove_all(dir);
  }
}

// The character select's portrait stands at the side of the view: on a 4:3 screen, which keeps
// the width of 16:9, it is as whole as on the wider ones.
TEST(ViewFeel, TheCharacterSelectsPortraitIsWholeAtEveryAspect) {
  state::resetAll();
  auto dir = testing_support::tempDir("view-feel-portrait");
  {
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    game::Session s(o);
    s.start("selectPERSON");
    eng::Engine& e = s.engine();
    e.frame(kDt);
    eng::Object* cam = e.activeCamera();
    eng::Object* portrait = e.scene().findPath("rosto");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(portrait, nullptr);
    const eng::Camera* c = cam->get<eng::Camera>();
    glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1), cam->position()) * glm::mat4_cast(cam->rotation()));
    for (float aspect : {4.0f / 3, 16.0f / 9, 19.5f / 9}) {
      glm::mat4 clip =
          glm::perspectiveLH_NO(gfx::verticalField(c->fieldOfView, aspect), aspect, c->nearPlane, c->farPlane) * view *
          portrait->worldMatrix();
      for (glm::vec2 corner :
           {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
        glm::vec4 p = clip * glm::vec4(corner, 0, 1);
        glm::vec2 ndc = glm::vec2(p) / p.w;
        EXPECT_LE(std::abs(ndc.x), 1.0f) << "aspect " << aspect << ", corner " << corner.x << ", " << corner.y;
        EXPECT_LE(std::abs(ndc.y), 1.0f) << "aspect " << aspect << ", corner " << corner.x << ", " << corner.y;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

class ViewFeelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineComponents();
    camera = e.scene().create("camera");
    cam = camera->add<eng::Camera>();
    cam->smoothMotion = true;
    runner = e.scene().create("runner");
    cam->subject = runner;
  }
  // The camera moves to z (looking along +z, as a level's does) and a frame is drawn.
  void frameAt(glm::vec3 p, bool gameFrame = true) {
    camera->setPosition(p);
    feel.update(e, camera, gameFrame ? kDt : 0, gameFrame);
  }
  // The camera runs at the rules' pace: a step of 1/3 every fourth frame.
  void stepRun(int frames, float& z) {
    for (int i = 0; i < frames; ++i) {
      if (i % 4 == 0) z += 1.0f / 3;
      frameAt({0, 3, z});
    }
  }
  eng::Engine e;
  eng::Object *camera = nullptr, *runner = nullptr;
  eng::Camera* cam = nullptr;
  gfx::ViewFeel feel;
};

TEST_F(ViewFeelTest, ACutAnotherCameraOrAPauseNeverDragTheView) {
  float z = 0;
  stepRun(24, z);
  ASSERT_LT(feel.eyeOffset().z, 0) << "running: the view trails the stepping camera a little";

  const glm::vec3 paused = feel.eyeOffset();
  for (int i = 0; i < 5; ++i) frameAt({0, 3, z}, false);
  EXPECT_EQ(feel.eyeOffset(), paused) << "a paused picture holds still";

  frameAt({0, 3, z + 40});
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "a cut starts again where the camera is";

  stepRun(24, z);
  eng::Object* other = e.scene().create("other");
  other->add<eng::Camera>()->smoothMotion = true;
  other->setPosition(camera->position());
  feel.update(e, other, kDt, true);
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "another camera does not inherit the last one's history";
  EXPECT_EQ(feel.subject(), nullptr) << "nor its subject";
}

TEST_F(ViewFeelTest, OnlyMotionAlongTheViewIsSmoothed) {
  for (int i = 0; i < 12; ++i) frameAt({0.5f * static_cast<float>(i / 4), 3, 0});
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "sideways, a lane change stays as the rules move it";

  cam->smoothMotion = false;
  float z = 0;
  stepRun(12, z);
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "a camera that does not ask for it";
  EXPECT_EQ(feel.subject(), nullptr);
}

TEST_F(ViewFeelTest, AHitShakesTheViewAndGlowsBriefly) {
  frameAt({0, 3, 0});
  e.impact(1);
  frameAt({0, 3, 0});
  EXPECT_GT(glm::length(feel.eyeOffset()), 0.05f) << "the first frame of a hit jolts the view";
  EXPECT_NEAR(feel.edgeGlow(), gfx::ViewFeel::kFlashAlpha, 1e-6f);
  EXPECT_EQ(feel.subjectOffset(), glm::vec3(0)) << "the shake moves the view, not the runner on it";

  const float glow = feel.edgeGlow();
  for (int i = 0; i < 10; ++i) frameAt({0, 3, 0}, false);
  EXPECT_EQ(feel.edgeGlow(), glow) << "paused, the glow waits";

  for (int i = 0; i < 30; ++i) frameAt({0, 3, 0});
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0)) << "half a second on the shake is over";
  EXPECT_EQ(feel.edgeGlow(), 0);

  e.impact(0.5f);
  frameAt({0, 3, 0});
  EXPECT_NEAR(feel.edgeGlow(), 0.5f * gfx::ViewFeel::kFlashAlpha, 1e-6f) << "a lighter hit, a fainter glow";
}

TEST_F(ViewFeelTest, HitsInARowNeverStrobe) {
  frameAt({0, 3, 0});
  std::vector<float> starts;
  float last = 0;
  for (int f = 0; f < 180; ++f) {
    if (f % 6 == 0) e.impact(1);  // ten hits a second
    frameAt({0, 3, 0});
    if (feel.edgeGlow() > last) starts.push_back(static_cast<float>(f) * kDt);
    last = feel.edgeGlow();
  }
  ASSERT_GE(starts.size(), 6u);
  for (size_t i = 3; i < starts.size(); ++i)
    EXPECT_GE(starts[i] - starts[i - 3], 1.0f - 1e-4f) << "four glows within a second from " << starts[i - 3] << " s";
}

TEST_F(ViewFeelTest, AHitBeforeTheFirstFrameDrawnIsNotFelt) {
  e.impact(1);
  frameAt({0, 3, 0});
  EXPECT_EQ(feel.eyeOffset(), glm::vec3(0));
  EXPECT_EQ(feel.edgeGlow(), 0);
}

}  // namespace

#endif
