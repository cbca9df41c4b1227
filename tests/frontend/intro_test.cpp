// The opening logo, the one-off notice and the loading animation.

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/ani_sprite.hpp"
#include "frontend/aviso.hpp"
#include "frontend/slogan.hpp"
#include "frontend_fixture.hpp"
#include "state/keys.hpp"

namespace {

using frontend_test::Screen;

// A binary fraction, so that 64 frames make exactly 8 seconds and the 65th is the first past.
constexpr float kDt = 0.125f;
constexpr int kFirstFramePast8s = 65;

struct Logo : Screen {
  explicit Logo(float duracao = 2, float smoth = 1) {
    eng::Object* o = e.scene().create("logo", root);
    first = o->add<eng::Image>();
    second = ui<eng::Image>("logo2");
    s = o->add<frontend::slogan>();
    s->imagem2 = second;
    s->duracao = duracao;
    s->smoth = smoth;
    s->cor = {1, 1, 1, 1};  // opaque in the scene: the start hides the pictures
  }
  eng::Image* first = nullptr;
  eng::Image* second = nullptr;
  frontend::slogan* s = nullptr;
};

TEST(Slogan, EightSecondsAfterItBeganTheLogoOpensTheNoticeOnceAndTheMenuAfterwards) {
  struct Case {
    const char* what;
    int avisoBefore;
    float duracao;
    const char* scene;
  } cases[] = {
      {"first start", 0, 2, "aviso"},
      {"notice already shown", keys::kNoticeShown, 2, "inicio"},
      {"a hold longer than the screen", keys::kNoticeShown, 20, "inicio"},
      {"a damaged flag", 7, 2, "aviso"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Logo lv(k.duracao);
    if (k.avisoBefore) lv.e.settings().setInt(keys::aviso, k.avisoBefore);
    EXPECT_EQ(lv.framesUntilLoad(200, kDt), kFirstFramePast8s);
    EXPECT_EQ(lv.loaded(), k.scene);
    EXPECT_EQ(lv.stored(keys::aviso), keys::kNoticeShown);
  }
}

TEST(Slogan, HoldingRStoresZeroSoThisPassOrTheNextShowsTheNotice) {
  struct Case {
    const char* what;
    int holdFrom, releaseBefore;  // frames; "r" is held from the first through the one before the second
    const char* scene;
    int avisoAfter;
  } cases[] = {
      {"held before the mark", 10, 20, "aviso", keys::kNoticeShown},
      {"held through the deciding frame", 10, 200, "aviso", 0},
      {"held only in the deciding frame", kFirstFramePast8s, 200, "inicio", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Logo lv;
    lv.e.settings().setInt(keys::aviso, keys::kNoticeShown);
    for (int f = 1; lv.loads.empty() && f < 200; ++f) {
      if (f == k.holdFrom) lv.e.input().queueKeyDown("r");
      if (f == k.releaseBefore) lv.e.input().queueKeyUp("r");
      lv.frame(kDt);
      if (f < k.holdFrom) {
        EXPECT_EQ(lv.stored(keys::aviso), keys::kNoticeShown) << "frame " << f;
      }
    }
    EXPECT_EQ(lv.loaded(), k.scene);
    EXPECT_EQ(lv.stored(keys::aviso), k.avisoAfter);
  }
}

TEST(Slogan, BothPicturesFadeInHoldAndFadeOutForGoodWithTheAlphaOfThePreviousFrame) {
  Logo lv(/*duracao=*/1, /*smoth=*/2);
  std::vector<float> painted;
  float previous = 0;  // the start hides the pictures, whatever the scene's alpha
  for (int f = 0; f < kFirstFramePast8s - 1; ++f) {
    lv.frame(kDt);
    EXPECT_EQ(lv.first->color.a, previous) << "frame " << f + 1;
    EXPECT_EQ(lv.second->color.a, previous) << "frame " << f + 1;
    previous = lv.s->cor.a;
    painted.push_back(previous);
  }
  // In over 4 frames at 2 per second; opaque from then until the 1 s hold has passed (8 more
  // frames, the first of them the one that became opaque); then falling, never back in.
  EXPECT_EQ(painted[0], 0.25f);
  EXPECT_EQ(painted[3], 1.0f);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), 1.0f), 8);
  for (size_t i = 11; i < painted.size(); ++i) EXPECT_LT(painted[i], painted[i - 1]) << "frame " << i + 1;
  EXPECT_LT(painted.back(), -10.0f);
}

TEST(Aviso, TheNoticeOpensTheLongMenuEightSecondsAfterItBeganFromItsSceneAlpha) {
  Screen lv;
  eng::Object* o = lv.e.scene().create("aviso", lv.root);
  auto* img = o->add<eng::Image>();
  auto* a = o->add<frontend::aviso>();
  a->cor = {1, 1, 1, 0.5f};
  a->smoth = 2;
  a->duracao = 1;
  lv.frame(kDt);
  EXPECT_EQ(a->imagem.get(), img);
  EXPECT_EQ(a->cor.a, 0.75f);  // not reset: from the scene's 0.5
  EXPECT_EQ(lv.framesUntilLoad(200, kDt) + 1, kFirstFramePast8s);
  EXPECT_EQ(lv.loaded(), "inicioINTRO");
}

TEST(AniSprite, EveryPictureShowsInTurnAndNoneIsSkippedEvenAtTenFramesASecond) {
  struct Case {
    float dt;
    int framesPerPicture;
  } cases[] = {{0.1f, 1}, {0.03f, 2}, {0.02f, 3}};
  const std::string names[] = {"a", "b", "c", "d", "e", "f"};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << k.dt);
    Screen lv;
    auto* s = lv.e.scene().create("sprite")->add<frontend::ani_sprite>();
    s->loading = lv.ui<eng::Image>("loading");
    eng::Texture* pics[] = {&s->a, &s->b, &s->c, &s->d, &s->e, &s->f};
    for (int i = 0; i < 6; ++i) pics[i]->name = names[i];
    std::vector<std::string> shown;
    for (int f = 0; f < 30 * k.framesPerPicture; ++f) {
      lv.frame(k.dt);
      shown.push_back(s->loading->sprite);
    }
    // Runs of equal pictures, each the next in a cycle of six.
    std::vector<std::string> runs;
    std::vector<int> lengths;
    for (const std::string& p : shown) {
      if (runs.empty() || runs.back() != p) {
        runs.push_back(p);
        lengths.push_back(0);
      }
      ++lengths.back();
    }
    ASSERT_GE(runs.size(), 12u);
    for (size_t i = 1; i < runs.size(); ++i) {
      auto at = std::find(std::begin(names), std::end(names), runs[i - 1]) - std::begin(names);
      EXPECT_EQ(runs[i], names[(at + 1) % 6]) << "change " << i;
    }
    for (size_t i = 1; i + 1 < lengths.size(); ++i) EXPECT_EQ(lengths[i], k.framesPerPicture) << "run " << i;
  }
}

}  // namespace
