// The character select, the two-stop choice and the keyboard turntable.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "frontend/chaoSELECT.hpp"
#include "frontend/selecaoPERSON.hpp"
#include "frontend/selectPERSON.hpp"
#include "frontend_fixture.hpp"
#include "state/keys.hpp"

namespace {

using frontend_test::Screen;

constexpr float kDt = 0.125f;      // a binary fraction: clocks at time scale 1 add up exactly
// Eight frames of 0.125 s add up to exactly 1, which is not yet past 1; the ninth brings 1.125.
constexpr int kSettledFrames = 9;  // the first frame with tempo past 1
constexpr int kBackFrames = 9;     // from the press to "inicio": 1 s at time scale 1
// From the press to "selectFASE": the press frame's delta was taken at time scale 1, the rest
// of the second at 0.2, so about 4.6 real seconds.
constexpr int kSelectFrames = 37;
// Differs from 1, the character shown at the start, and from 2, the one the select case stores, so
// a value left alone can be told from a stored one.
constexpr int kStoredBefore = 3;  // a character stored by an earlier visit

// Quarter turns, indexed by character number or position minus one: number 2 faces along +x.
const glm::vec3 kFacing[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

// The select screen with its fields filled by hand. Each button and the music go both into the
// behaviour and into a plain pointer, so that tests can press and read them. The settings are
// defaults: a test may still change them before its first frame.
struct CharacterSelect : Screen {
  CharacterSelect() {
    e.settings().setInt(keys::personagem, kStoredBefore);
    e.settings().setInt(keys::som, keys::kOn);
    e.settings().setInt(keys::musica, keys::kOn);
    e.settings().setInt(keys::atvADS, keys::kAdvertsHeld);
    eng::Object* o = e.scene().create("selectPERSON");
    // The click source sits on the behaviour's own object; the tests count clicks through its play
    // count.
    click = o->add<eng::AudioSource>();
    s = o->add<frontend::selectPERSON>();
    s->voltar = voltar = button("voltar");
    s->esquerdo = esquerdo = button("esquerdo");
    s->direito = direito = button("direito");
    s->select = select = button("select");
    s->cor = {1, 1, 1, 1};
    s->carregando = ui<eng::Image>("carregando");
    s->loading = ui<eng::Image>("loading");
    s->text_negao = ui<eng::Text>("negao");
    s->text_doida = ui<eng::Text>("doida");
    s->text_biba = ui<eng::Text>("biba");
    s->text_malaco = ui<eng::Text>("malaco");
    s->cor_negao = s->cor_doida = s->cor_biba = s->cor_malaco = {1, 1, 1, 1};
    // Four different colours and textures, so that comparing materials tells which face is shown.
    s->rosto_negao = {{1, 0, 0, 1}, {"rosto_negao"}};
    s->rosto_doida = {{0, 1, 0, 1}, {"rosto_doida"}};
    s->rosto_biba = {{0, 0, 1, 1}, {"rosto_biba"}};
    s->rosto_malaco = {{1, 1, 0, 1}, {"rosto_malaco"}};
    s->rosto = e.scene().create("rosto")->add<eng::MeshRenderer>();
    s->SOM_musica = music = audio("musica");
    s->chao = chao = e.scene().create("chao");
  }
  // By character number: 1 negao, 2 doida, 3 biba, 4 malaco.
  eng::Object& label(int n) const {
    // The number must be 1 to 4; it is not checked before indexing.
    eng::Text* t[] = {s->text_negao.get(), s->text_doida.get(), s->text_biba.get(), s->text_malaco.get()};
    return t[n - 1]->object();
  }
  // Refers to the behaviour's own colour field, so a test reads the alpha as the last frame left
  // it.
  eng::Color& color(int n) const {
    eng::Color* c[] = {&s->cor_negao, &s->cor_doida, &s->cor_biba, &s->cor_malaco};
    return *c[n - 1];
  }
  const eng::Material& face(int n) const {
    const eng::Material* m[] = {&s->rosto_negao, &s->rosto_doida, &s->rosto_biba, &s->rosto_malaco};
    return *m[n - 1];
  }
  // Arrow presses one frame apart: 'L' left, 'R' right.
  void arrows(const std::string& presses) {
    // Each press costs a frame, so "RR" also moves the clocks on by 0.25 s at time scale 1. Tests
    // that count frames have to include these.
    for (char c : presses) {
      press(c == 'L' ? esquerdo : direito);
      frame(kDt);
    }
  }

  frontend::selectPERSON* s = nullptr;
  eng::AudioSource* click = nullptr;
  eng::AudioSource* music = nullptr;
  eng::Button *voltar, *esquerdo, *direito, *select;
  eng::Object* chao = nullptr;
};

// For a unit quaternion w is the cosine of half the angle, so it is 1 with no turn about any axis.
// The inner abs accepts -1 too, as q and -q are the same rotation. The tolerance lets through
// about 0.16 degrees.
bool upright(const eng::Object& o) {
  glm::quat q = o.rotation();
  return std::abs(std::abs(q.w) - 1) < 1e-6f;
}

// Going left from 1 wraps to 4, so "LLLLL" runs 4, 3, 2, 1, 4. The stored character 3 plays no
// part in where the count starts.
TEST(SelectPERSON, TheArrowsWrapAroundAndTheFaceFollowsFromCharacterOneWhateverWasStored) {
  struct Case {
    const char* presses;
    int som, shown;
  } cases[] = {
      {"", keys::kOn, 1},   {"L", keys::kOn, 4},  {"RRR", keys::kOn, 4}, {"RRRR", keys::kOn, 1},
      {"LL", keys::kOn, 3}, {"RL", keys::kOn, 1}, {"LR", keys::kOff, 1}, {"LLLLL", keys::kOff, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.presses);
    CharacterSelect lv;
    lv.e.settings().setInt(keys::som, k.som);
    lv.frame(kDt);
    lv.arrows(k.presses);
    EXPECT_EQ(lv.s->personagem, k.shown);
    EXPECT_EQ(lv.s->rosto->material(), lv.face(k.shown));
    // One click for each press with sound on, none with it off.
    const size_t clicks = k.som == keys::kOn ? std::string(k.presses).size() : 0;
    EXPECT_EQ(lv.click->playCount(), clicks);
    EXPECT_EQ(lv.stored(keys::personagem), kStoredBefore);  // the arrows store nothing
  }
}

// Two presses right show character 3, and a press left after select shows 2. Finding 2 stored
// proves that the value is taken after the select press, not at it.
TEST(SelectPERSON, SelectStoresTheLastCharacterShownAfterASecondOfSlowMotionAndBackStoresNothing) {
  struct Case {
    const char* what;
    bool back;
    int frames;
    const char* scene;
    float timeScale;
    int stored;
  } cases[] = {
      {"select", false, kSelectFrames, "selectFASE", 0.2f, 2},
      {"back", true, kBackFrames, "inicio", 1.0f, kStoredBefore},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CharacterSelect lv;
    // Twelve frames are 1.5 s, past the nine in which the screen settles.
    lv.frames(12, kDt);
    lv.arrows("RR");
    lv.press(k.back ? lv.voltar : lv.select);
    lv.frame(kDt);
    EXPECT_FLOAT_EQ(lv.e.timeScale(), k.timeScale);
    lv.arrows("L");  // the arrows still work while leaving
    // The 2 are the press frame and the frame spent by arrows("L"), so the total counts from the
    // press.
    int frames = 2 + lv.framesUntilLoad(100, kDt);
    // Slow motion: 0.2 is not a binary fraction, so the sum passes 1 within a frame of the 37th.
    EXPECT_NEAR(frames, k.frames, k.back ? 0 : 1);
    EXPECT_EQ(lv.loaded(), k.scene);
    EXPECT_EQ(lv.stored(keys::personagem), k.stored);
  }
}

// Had the second select restarted the wait, the load would come several frames late; had back been
// taken, the scene would be "inicio". The single click shows that the ignored presses are silent
// too.
TEST(SelectPERSON, ASecondSelectAndABackAfterSelectAreIgnored) {
  CharacterSelect lv;
  lv.frames(12, kDt);
  lv.press(lv.select);
  lv.frames(5, kDt);
  lv.press(lv.select);
  lv.press(lv.voltar);
  lv.frame(kDt);
  EXPECT_EQ(lv.click->playCount(), 1u);
  // The 6 are the five frames after the first press and the one after the ignored presses.
  int frames = 6 + lv.framesUntilLoad(100, kDt);
  EXPECT_NEAR(frames, kSelectFrames, 1);
  EXPECT_EQ(lv.loaded(), "selectFASE");
  // No arrow was pressed, so the starting character 1 replaces the 3 stored before.
  EXPECT_EQ(lv.stored(keys::personagem), 1);
}

TEST(SelectPERSON, LeavingAsksForAnAdvertInEveryFrameOnlyAfterALevelWasPlayed) {
  struct Case {
    const char* what;
    int atvADS;
    bool back;
    bool asks;
  } cases[] = {
      {"from a level, select", keys::kAdvertsAllowed, false, true},
      {"from a level, back", keys::kAdvertsAllowed, true, true},
      {"from the menu, select", keys::kAdvertsHeld, false, false},
      {"from the menu, back", keys::kAdvertsHeld, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CharacterSelect lv;
    lv.e.settings().setInt(keys::atvADS, k.atvADS);
    lv.frames(20, kDt);
    // Twenty frames without a press ask for nothing, even where adverts are allowed.
    EXPECT_EQ(lv.adverts->polls, 0);
    lv.press(k.back ? lv.voltar : lv.select);
    int leaving = lv.framesUntilLoad(100, kDt);
    // One poll for each frame from the press to the load, both included, while a single advert is
    // created.
    EXPECT_EQ(lv.adverts->polls, k.asks ? leaving : 0);
    EXPECT_EQ(lv.adverts->created, k.asks ? 1 : 0);
  }
}

// The labels first move in the ninth frame, so the first checks see one step: the chosen label
// gains 0.25 alpha, the others lose 0.5 and shrink by 5 x 0.125 = 0.625.
TEST(SelectPERSON, TheChosenLabelSnapsUprightAndFadesInWhileTheOthersSpinShrinkAndFade) {
  CharacterSelect lv;
  lv.s->cor_negao.a = 0.5f;  // still fading in
  lv.frames(kSettledFrames, kDt);
  EXPECT_EQ(lv.color(1).a, 0.75f);
  EXPECT_TRUE(upright(lv.label(1)));
  EXPECT_EQ(lv.label(1).localScale(), glm::vec3(1));
  EXPECT_EQ(lv.color(2).a, 0.5f);
  EXPECT_EQ(lv.label(2).localScale(), glm::vec3(1 - 5 * kDt));
  EXPECT_FALSE(upright(lv.label(2)));

  lv.arrows("R");
  // Doida fades in from where it was, at full size and upright; negao turns away at once.
  EXPECT_EQ(lv.color(2).a, 0.75f);
  EXPECT_TRUE(upright(lv.label(2)));
  EXPECT_EQ(lv.label(2).localScale(), glm::vec3(1));
  // Negao had reached 0.75 and loses one step of 0.5.
  EXPECT_EQ(lv.color(1).a, 0.25f);
  EXPECT_FALSE(upright(lv.label(1)));
  EXPECT_EQ(lv.label(1).localScale(), glm::vec3(1 - 5 * kDt));
  // No clamping: a label that faded from opaque ends below zero scale, invisible.
  lv.frames(4, kDt);
  EXPECT_LE(lv.color(3).a, 0.0f);
  // Label 3 goes from alpha 1 to 0 in two steps, which take its scale to 1 - 2 x 0.625 = -0.25. It
  // stays there over the remaining frames, so a label stops shrinking once it has faded out.
  EXPECT_NEAR(lv.label(3).localScale().x, -0.25f, 1e-5f);
}

// Compares forward directions rather than quaternions, which may differ in sign for the same
// facing. The 200 frames are 25 s, time for the swing to come to rest within the tolerance.
TEST(SelectPERSON, TheTurntableSwingsToTheChosenCharactersFacing) {
  for (int rights = 0; rights < 4; ++rights) {
    SCOPED_TRACE(testing::Message() << rights << " presses right");
    CharacterSelect lv;
    lv.frame(kDt);
    lv.arrows(std::string(rights, 'R'));
    lv.frames(200, kDt);
    glm::vec3 f = lv.chao->forward();
    EXPECT_NEAR(glm::length(f - kFacing[rights]), 0.0f, 1e-3f) << f.x << " " << f.y << " " << f.z;
  }
}

// The behaviour moves its own object between two stops, placed 8 units apart so that the final
// position tells them apart.
struct TwoStops : Screen {
  TwoStops() {
    e.settings().setInt(keys::personagem, kUntouched);
    eng::Object* o = e.scene().create("camera");
    s = o->add<frontend::selecaoPERSON>();
    s->esquerda = esquerda = button("esquerda");
    s->direita = direita = button("direita");
    s->camera1 = e.scene().create("camera1");
    s->camera2 = e.scene().create("camera2");
    s->camera1->setPosition({-4, 1, 0});
    s->camera2->setPosition({4, 1, 0});
    s->tempo = 0.3f;
  }
  // Neither of the two choices, so finding it afterwards means nothing was stored.
  static constexpr int kUntouched = 9;
  frontend::selecaoPERSON* s = nullptr;
  eng::Button *esquerda, *direita;
};

// The choice starts at 2, so a first "R" is ignored while a first "L" moves to 1 and stores it. In
// "L.L" the second press finds the choice already at 1 and leaves the untouched value in place.
TEST(SelecaoPERSON, LeftAtOneAndRightAtTwoAreIgnoredAndStoreNothing) {
  struct Case {
    const char* presses;
    int choice, stored;
  } cases[] = {
      {"", 2, TwoStops::kUntouched},    {"R", 2, TwoStops::kUntouched},    {"L", 1, 1}, {"LR", 2, 2},
      {"L.L", 1, TwoStops::kUntouched}, {"LR.R", 2, TwoStops::kUntouched},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.presses);
    TwoStops lv;
    lv.frame(kDt);
    for (char c : std::string(k.presses)) {
      // '.' puts the untouched value back, so the next press shows whether it stores.
      if (c == '.') {
        lv.e.settings().setInt(keys::personagem, TwoStops::kUntouched);
        continue;
      }
      lv.press(c == 'L' ? lv.esquerda : lv.direita);
      lv.frame(kDt);
    }
    EXPECT_EQ(lv.s->personagem, k.choice);
    EXPECT_EQ(lv.stored(keys::personagem), k.stored);
    lv.frames(60, kDt);
    const glm::vec3 stop = (k.choice == 1 ? lv.s->camera1 : lv.s->camera2)->position();
    // After 60 frames, 7.5 s, the object must have arrived at the stop of the final choice.
    EXPECT_NEAR(glm::length(lv.s->object().position() - stop), 0.0f, 1e-3f);
  }
}

// "a" steps down and "d" up, wrapping between 1 and 4: "aa" goes 4, 3. Both keys in one frame
// cancel out, in either order: 1, 4, 1 or 1, 2, 1.
TEST(ChaoSELECT, AAndDStepAmongTheFourFacingsAndTheTableSwingsToIt) {
  struct Case {
    const char* keys;  // one key a frame; '+' presses "a" and "d" in the same frame
    int posicao;
  } cases[] = {{"", 1}, {"a", 4}, {"d", 2}, {"dddd", 1}, {"aa", 3}, {"ddd", 4}, {"+", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    Screen lv;
    auto* c = lv.e.scene().create("chao")->add<frontend::chaoSELECT>();
    lv.frame(kDt);
    for (char key : std::string(k.keys)) {
      if (key == '+') {
        lv.key("a");
        lv.key("d");
      } else {
        lv.key(std::string(1, key));
      }
      lv.frame(kDt);
    }
    EXPECT_EQ(c->posicao, k.posicao);
    lv.frames(200, kDt);
    EXPECT_NEAR(glm::length(c->object().forward() - kFacing[k.posicao - 1]), 0.0f, 1e-3f);
  }
}

}  // namespace
