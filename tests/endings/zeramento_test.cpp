// The closing screen's figure, picture, captions, music and leaving; the self-fading caption.

#include "endings_fixture.hpp"

namespace {

using endings_test::Ending;
using endings_test::EndingTest;
using endings_test::framesIn;
using endings_test::kDt;

class ClosingScreen : public EndingTest {};

TEST_F(ClosingScreen, TheStoredCharacterPicksAFigureAndOthersKeepTheScenesFigures) {
  struct Case {
    int personagem;
    bool first, second;
  } cases[] = {{1, false, true}, {2, true, false}, {3, true, true}, {4, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "character " << k.personagem);
    Ending e(k.personagem);
    endings::zeramento* z = e.zeramento();
    e.e.setTimeScale(0.2f);
    e.frame();
    EXPECT_EQ(z->personagens[0]->activeSelf(), k.first);
    EXPECT_EQ(z->personagens[1]->activeSelf(), k.second);
    EXPECT_EQ(e.e.timeScale(), 1);
  }
}

TEST_F(ClosingScreen, ThePictureFadesFarAwayAndBackWhileTheCaptionsTakeTenSecondsEach) {
  Ending e(3, keys::kOff);
  endings::zeramento* z = e.zeramento();  // the picture starts opaque
  struct Check {
    float t;
    float alpha;
    int caption;  // the one caption shown; -1 for the scene's own state
  } checks[] = {
      {0.5f, 1, -1},
      // Down at 1 a second over 0.5..5, with no lower bound.
      {5, -3.5f, -1},
      {15, -3.5f, -1},
      // Back at half that from 15: visible again from 22, opaque at 24.
      {22, 0, -1},
      {24, 1, -1},
      {25, 1.5f, -1},
      {25 + kDt, 1.5f, 0},
      {35, 6.5f, 0},
      {35 + kDt, 6.5f, 1},
      {45 + kDt, 11.5f, 2},
      {55 + kDt, 16.5f, 3},
      {65, 21.5f, 3},
  };
  int checked = 0;
  while (e.frame()) {
    for (const Check& c : checks) {
      if (z->tempo != c.t) continue;
      SCOPED_TRACE(testing::Message() << "at " << c.t << " s");
      // Within a frame: the windows are open at both ends.
      EXPECT_NEAR(z->cor.a, c.alpha, 2 * kDt);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(z->textos[i]->activeSelf(), c.caption < 0 ? i == 3 : i == c.caption);
      ++checked;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(std::size(checks)));
  EXPECT_EQ(e.loads, std::vector<std::string>{"slogan"});
}

TEST_F(ClosingScreen, TheClosingMusicRisesWhateverTheSwitch) {
  for (int musica : {keys::kOn, keys::kOff}) {
    Ending e(3, musica);
    e.zeramento();
    for (int i = 0; i < framesIn(1); ++i) e.frame();
    EXPECT_FLOAT_EQ(e.music->volume(), 0.5f);
  }
}

class Caption : public EndingTest {};

TEST_F(Caption, FadesInForTwoSecondsHoldsAndFadesOutFromSix) {
  Ending e;
  eng::Text* label = e.make("legenda")->add<eng::Text>();
  auto* c = label->object().add<endings::texto_final>();
  c->texto = label;
  c->cor = {1, 1, 1, 0};
  float visibleOut = -1, goneAt = -1, painted = 0;
  for (int i = 0; i < framesIn(10); ++i) {
    e.frame();
    EXPECT_EQ(label->color.a, painted) << "painted as the previous frame left it";
    painted = c->cor.a;
    if (c->tempo == 2) {
      EXPECT_NEAR(c->cor.a, 2, kDt);
    }
    if (c->tempo == 6) {
      EXPECT_NEAR(c->cor.a, 2, kDt) << "held from 2 to 6 s";
    }
    if (c->tempo > 6 && visibleOut < 0 && c->cor.a < 1) visibleOut = c->tempo;
    if (goneAt < 0 && c->tempo > 6 && c->cor.a <= 0) goneAt = c->tempo;
  }
  // Having risen to 2, its fade out shows only from 7 s and ends at 8.
  EXPECT_NEAR(visibleOut, 7, 2 * kDt);
  EXPECT_NEAR(goneAt, 8, 2 * kDt);
  EXPECT_LT(c->cor.a, -1) << "no lower bound";
}

}  // namespace
