// The level select: the screen, the level buttons with their open rule and messages, and the
// balloon.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "frontend/balao_aviso.hpp"
#include "frontend/botaoFASE.hpp"
#include "frontend/cameraSELECTfase.hpp"
#include "frontend_fixture.hpp"
#include "state/keys.hpp"

namespace {

using frontend_test::Screen;

constexpr float kDt = 0.125f;     // a binary fraction: the clocks add up exactly
constexpr int kBackFrames = 13;   // from back's press frame to "selectPERSON": past 1.5 s
constexpr int kLevelFrames = 21;  // from a level's press frame to its scene: past 2.5 s
constexpr int kLevelNumber = 3;   // the scenes of the level under test are fase03_1 .. fase03_4

using Stored = std::map<std::string, int>;

// A level select whose screen, balloon and music exist from the start, while a test adds its level
// buttons through level() before the first frame. Buttons, screen and balloon meet in the static
// state of cameraSELECTfase and balao_aviso, which Screen's constructor resets, so a test begins
// without what an earlier one left there.
struct LevelSelect : Screen {
  explicit LevelSelect(const Stored& stored = {}) {
    e.setTimeScale(0.2f);  // as the character select leaves it
    e.settings().setInt(keys::som, keys::kOn);
    e.settings().setInt(keys::musica, keys::kOn);
    e.settings().setInt(keys::personagem, 2);
    for (auto& [key, value] : stored) e.settings().setInt(key, value);
    eng::Object* o = e.scene().create("camera");
    click = o->add<eng::AudioSource>();
    cam = o->add<frontend::cameraSELECTfase>();
    cam->cor = {1, 1, 1, 1};
    cam->carregando = ui<eng::Image>("carregando");
    cam->loading = ui<eng::Image>("loading");
    cam->voltar = voltar = button("voltar");
    cam->musica = music = audio("musica");
    balao = e.scene().create("balao_aviso")->add<frontend::balao_aviso>();
    balao->cor = {1, 1, 1, 0};
    balao->cor2 = {0, 0, 0, 0};
    balao->balao = ui<eng::RawImage>("balao");
    balao->aviso = ui<eng::Text>("aviso");
  }

  // A level button with its own click; its picture starts as the scene's "cena".
  frontend::botaoFASE* level(const std::string& key, const std::string& a = "", const std::string& b = "",
                             const std::string& c = "", bool bloqueio = true) {
    // press() finds a button by its object's path, so the running number keeps two levels under
    // the canvas from sharing one.
    eng::Object* o = e.scene().create("nivel" + std::to_string(++levels), root);
    o->add<eng::AudioSource>();
    auto* f = o->add<frontend::botaoFASE>();
    f->fase = key;
    f->dep_a = a;
    f->dep_b = b;
    f->dep_c = c;
    f->botao = o->add<eng::Button>();
    f->raw = o->add<eng::RawImage>();
    f->raw->texture = {"cena"};
    f->bloqueio = bloqueio;
    // The index is the level's stored value: 0 shows p0 and 4 shows p4, so the list needs all
    // five.
    f->texturas = {{"p0"}, {"p1"}, {"p2"}, {"p3"}, {"p4"}};
    f->fase_negao = catalogue::levelScene(kLevelNumber, 1);
    f->fase_doida = catalogue::levelScene(kLevelNumber, 2);
    f->fase_biba = catalogue::levelScene(kLevelNumber, 3);
    f->fase_malaco = catalogue::levelScene(kLevelNumber, 4);
    return f;
  }
  static eng::Button* buttonOf(frontend::botaoFASE* f) { return f->botao.get(); }
  static uint32_t clicksOf(frontend::botaoFASE* f) { return f->object().get<eng::AudioSource>()->playCount(); }

  // Copies the whole-number settings only, since Stored holds ints and its values go back in
  // through setInt. A string such as the chosen level under FASEescolhida is left out.
  Stored all() const {
    Stored out;
    for (auto& [k, v] : const_cast<eng::Engine&>(e).settings().all())
      if (auto* i = std::get_if<int>(&v)) out[k] = *i;
    return out;
  }

  frontend::cameraSELECTfase* cam = nullptr;
  frontend::balao_aviso* balao = nullptr;
  eng::AudioSource* click = nullptr;
  eng::AudioSource* music = nullptr;
  eng::Button* voltar = nullptr;
  int levels = 0;
};

// The dependencies are stored before the level's first frame, and that one frame settles lock,
// value and picture. A dependency counts as won from 2 up: with A at 1 the level X stays locked at
// 0 and shows p0; with A at 2 it unlocks, its 0 is raised to 1 and it shows p1. A value X already
// has is kept.
TEST(BotaoFASE, ALevelOpensWhenEveryDependencyIsWonListedInOrderAndItsPictureFollowsItsValue) {
  struct Case {
    const char* what;
    const char *a, *b, *c;
    Stored stored;  // the dependencies' values, and "X" the level's own
    bool bloqueio;  // as the scene sets it
    bool locked;
    int after;
    const char* picture;
  } cases[] = {
      {"no dependencies", "", "", "", {}, true, false, 1, "p1"},
      {"one won", "A", "", "", {{"A", 2}}, true, false, 1, "p1"},
      {"one open only", "A", "", "", {{"A", 1}}, true, true, 0, "p0"},
      {"two, one of them open only", "A", "B", "", {{"A", 4}, {"B", 1}}, true, true, 0, "p0"},
      {"two won", "A", "B", "", {{"A", 2}, {"B", 3}}, true, false, 1, "p1"},
      {"three won", "A", "B", "C", {{"A", 2}, {"B", 3}, {"C", 4}}, true, false, 1, "p1"},
      {"three, the last never opened", "A", "B", "C", {{"A", 2}, {"B", 3}}, true, true, 0, "p0"},
      {"a gap: b without a", "", "B", "", {{"B", 4}}, true, true, 0, "p0"},
      {"a gap: c without b", "A", "", "C", {{"A", 4}, {"C", 4}}, true, true, 0, "p0"},
      {"a gap left unlocked by the scene", "", "B", "", {{"B", 4}}, false, false, 0, "p0"},
      {"won before: never lowered", "", "", "", {{"X", 3}}, true, false, 3, "p3"},
      {"won with three stars", "A", "", "", {{"A", 2}, {"X", 4}}, true, false, 4, "p4"},
      {"locked but with a value of its own", "A", "", "", {{"X", 2}}, true, true, 2, "p2"},
      {"a value outside 0..4 keeps the scene's picture", "", "", "", {{"X", 7}}, true, false, 7, "cena"},
      {"a negative value too", "A", "", "", {{"X", -1}}, true, true, -1, "cena"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelSelect lv(k.stored);
    auto* f = lv.level("X", k.a, k.b, k.c, k.bloqueio);
    lv.frame(kDt);
    // In the rows with a gap the flag stays as the scene set it, true or false, and X is not
    // raised to 1. So a gap neither locks nor opens a level.
    EXPECT_EQ(f->bloqueio, k.locked);
    EXPECT_EQ(lv.stored("X"), k.after);
    EXPECT_EQ(f->raw->texture.name, k.picture);
    for (auto& [key, value] : k.stored) {
      if (key == "X") continue;
      EXPECT_EQ(lv.stored(key), value) << key;
    }
  }
}

TEST(BotaoFASE, ALockedLevelPostsAMessageNamingEveryDependencyWithoutAClick) {
  struct Case {
    const char *a, *b, *c;
    const char* message;
  } cases[] = {
      {"TERRA FIRME", "", "", "Tá nessa é?\ndesbloqueia\na fase \nTERRA FIRME\naí"},
      {"ICOARACI", "VER O PESO", "", "Tá nessa é?\ndesbloqueia\na fase \nICOARACI\n e VER O PESO aí mano!"},
      {"ICOARACI", "VER O PESO", "DOCA", "desbloqueia\na fase \nICOARACI, \nVER O PESO e DOCA aí mano,\n te vira"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    // ICOARACI is won: the messages name it all the same.
    LevelSelect lv({{"ICOARACI", 4}});
    auto* f = lv.level("BOSQUE", k.a, k.b, k.c);
    lv.frame(kDt);
    ASSERT_TRUE(f->bloqueio);
    lv.press(LevelSelect::buttonOf(f));
    lv.frame(kDt);
    EXPECT_EQ(state::balao_aviso::texto, k.message);
    EXPECT_EQ(lv.balao->aviso->text, k.message);
    EXPECT_EQ(lv.balao->aviso->color.a, 1.0f);
    EXPECT_EQ(LevelSelect::clicksOf(f), 0u);
    EXPECT_FALSE(f->atv);
    EXPECT_FALSE(state::cameraSELECTfase::atv);
    EXPECT_FALSE(lv.e.settings().has(keys::FASEescolhida));
    // 41 is framesUntilLoad's answer for no load in 40 frames, which is well past the 21 a chosen
    // level needs.
    EXPECT_EQ(lv.framesUntilLoad(40, kDt), 41);
  }
}

// With one post the clock reaches 1.5 s after frame 12 and passes it in frame 13, which still
// paints 1. Frames 14 to 20 paint 0.875 down to 0.125, seven in all. A second post in frame 16
// comes after two of those, holds through frame 28 and then fades through all seven, hence 2 + 7.
TEST(BalaoAviso, AMessageShowsOpaqueForOneAndAHalfSecondsThenFadesOverOneAndAPostRestartsTheHold) {
  struct Case {
    const char* what;
    int secondPost;  // frame of the second press, 0 for none
    int lastOpaque;  // the last frame painted opaque; the paint lags the change by a frame
    int fading;      // frames painted between opaque and transparent: 1 per second from 0.875
  } cases[] = {{"one post", 0, 13, 7}, {"again while held", 9, 21, 7}, {"again while fading", 16, 28, 2 + 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelSelect lv;
    auto* f = lv.level("BOSQUE", "ICOARACI");
    lv.frame(kDt);
    int lastOpaque = 0, fading = 0, frame = 0;
    for (frame = 1; frame <= 60; ++frame) {
      if (frame == 1 || frame == k.secondPost) lv.press(LevelSelect::buttonOf(f));
      lv.frame(kDt);
      float a = lv.balao->balao->color.a;
      EXPECT_EQ(lv.balao->aviso->color.a, a);
      if (a == 1) lastOpaque = frame;
      if (a > 0 && a < 1) ++fading;
    }
    EXPECT_EQ(lastOpaque, k.lastOpaque);
    EXPECT_EQ(fading, k.fading);
    EXPECT_LE(state::balao_aviso::num_cor, 0.0f);
    EXPECT_EQ(state::balao_aviso::tempo, 0.0f);
    EXPECT_EQ(lv.balao->aviso->text, "Tá nessa é?\ndesbloqueia\na fase \nICOARACI\naí");
  }
}

TEST(BotaoFASE, AChosenLevelLoadsTheStoredCharactersSceneTwoAndAHalfSecondsAfterThePress) {
  struct Case {
    int personagem;
    std::string scene;
  } cases[] = {{1, "fase03_1"},
               {2, "fase03_2"},
               {3, "fase03_3"},
               {4, "fase03_4"},
               // Any other character reads as the first: the chosen level loads, never nothing.
               {0, "fase03_1"},
               {5, "fase03_1"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "personagem " << k.personagem);
    LevelSelect lv;
    auto* f = lv.level("ICOARACI");
    // These 20 frames already last 2.5 s, so the count below comes out right only if the wait
    // starts at the press and not with the screen.
    lv.frames(20, kDt);
    // Changed after the screen has run with character 2, so the scene has to follow the newly
    // stored value and not one kept from the start.
    lv.e.settings().setInt(keys::personagem, k.personagem);
    lv.press(LevelSelect::buttonOf(f));
    lv.frame(kDt);
    EXPECT_EQ(lv.e.settings().getString(keys::FASEescolhida), "ICOARACI");
    EXPECT_EQ(LevelSelect::clicksOf(f), 1u);
    EXPECT_TRUE(state::cameraSELECTfase::atv);
    // A second press of the same level changes nothing.
    lv.press(LevelSelect::buttonOf(f));
    // The press frame is the 1. The repeated press falls in the next frame, and if it restarted
    // the wait the load would come at frame 22 instead of 21.
    int frames = 1 + lv.framesUntilLoad(60, kDt);
    EXPECT_EQ(lv.loaded(), k.scene);
    if (!k.scene.empty()) {
      EXPECT_EQ(frames, kLevelFrames);
    }
  }
}

TEST(CameraSELECTfase, BackThenALevelGoesBackAndALevelThenBackGoesToTheLevel) {
  struct Case {
    const char* what;
    bool backFirst;
    int frames;
    const char* scene;
  } cases[] = {
      {"back, then a level", true, kBackFrames, "selectPERSON"},
      {"a level, then back", false, kLevelFrames, "fase03_2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelSelect lv;
    auto* f = lv.level("ICOARACI");
    lv.frames(20, kDt);
    lv.press(k.backFirst ? lv.voltar : LevelSelect::buttonOf(f));
    lv.frames(4, kDt);
    lv.press(k.backFirst ? LevelSelect::buttonOf(f) : lv.voltar);
    lv.frame(kDt);
    // The screen clicks only for its own back, and only when back came first.
    EXPECT_EQ(lv.click->playCount(), k.backFirst ? 1u : 0u);
    EXPECT_EQ(5 + lv.framesUntilLoad(60, kDt), k.frames);
    EXPECT_EQ(lv.loaded(), k.scene);
  }
}

TEST(CameraSELECTfase, TheScreenUndoesTheSlowMotionAndClearsALeaveLeftFromTheLastVisit) {
  LevelSelect lv;
  // Set after the fixture is built, because Screen's constructor clears the shared state. Left
  // standing, it would look as if a level had been chosen, and back would be ignored as in the
  // test above.
  state::cameraSELECTfase::atv = true;  // the screen was left by a level last time
  lv.frame(kDt);
  EXPECT_EQ(lv.e.timeScale(), 1.0f);
  EXPECT_FALSE(state::cameraSELECTfase::atv);
  lv.press(lv.voltar);
  EXPECT_EQ(1 + lv.framesUntilLoad(60, kDt), 1 + kBackFrames);
  EXPECT_EQ(lv.loaded(), "selectPERSON");
}

TEST(CameraSELECTfase, TheLoadingPicturesFadeBackInFromTransparentHoweverFarTheyFaded) {
  struct Case {
    int musica;
    float volume;  // once settled for 4 frames
  } cases[] = {{keys::kOn, 0.5f}, {keys::kOff, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "musica " << k.musica);
    LevelSelect lv;
    lv.e.settings().setInt(keys::musica, k.musica);
    auto* f = lv.level("ICOARACI");
    lv.frames(12, kDt);
    EXPECT_EQ(lv.music->volume(), k.volume);
    lv.frames(28, kDt);
    // The alpha is not held at 0 while it falls. Rising from here at 0.125 a frame would take more
    // than 40 frames to show anything, longer than the 21 until the load, so the press has to
    // start it again from 0.
    EXPECT_LT(lv.cam->cor.a, -5.0f);
    lv.press(LevelSelect::buttonOf(f));
    lv.frame(kDt);
    EXPECT_EQ(lv.cam->cor.a, kDt);
    lv.frame(kDt);
    EXPECT_EQ(lv.cam->cor.a, 2 * kDt);
    EXPECT_EQ(lv.cam->loading->color.a, kDt);
  }
}

TEST(BotaoFASE, RWarnsFirstAndOnlyASecondPressWithinThreeSecondsResetsEveryLevelShown) {
  Stored afterReset;
  {
    // ICOARACI is open but not won, so the other two are locked while holding progress of their
    // own. The start leaves all three values alone, and the erase has to reach locked levels too.
    const Stored before = {{"ICOARACI", 1}, {"BOSQUE", 3}, {"DOCA", 4}};
    LevelSelect lv(before);
    auto* a = lv.level("ICOARACI");
    auto* b = lv.level("BOSQUE", "ICOARACI");
    auto* c = lv.level("DOCA", "ICOARACI", "BOSQUE");
    lv.frames(3, kDt);
    auto progress = [&] {
      Stored s;
      for (const char* key : {"ICOARACI", "BOSQUE", "DOCA"}) s[key] = lv.stored(key);
      return s;
    };
    // A first press only warns, in the balloon; so does one that comes after the window.
    for (int wait : {0, 24}) {
      // The key goes down in the frame after the wait, so 24 frames put the second press 25
      // frames, or 3.125 s, after the first. That is outside the window, so it warns again and
      // opens a new one. The 22 frames further down give 23, or 2.875 s, which is inside.
      lv.frames(wait, kDt);
      lv.key("r");
      lv.frame(kDt);
      EXPECT_EQ(progress(), before) << "after " << wait << " frames";
      EXPECT_NE(state::balao_aviso::texto.find("Aperte R de novo"), std::string::npos) << state::balao_aviso::texto;
      EXPECT_EQ(state::balao_aviso::num_cor, 1.0f);
    }
    // The second press within three seconds erases.
    lv.frames(22, kDt);
    lv.key("r");
    lv.frame(kDt);
    for (const char* key : {"ICOARACI", "BOSQUE", "DOCA"}) EXPECT_EQ(lv.stored(key), 0) << key;
    EXPECT_NE(state::balao_aviso::texto.find("apagado"), std::string::npos) << state::balao_aviso::texto;
    // The pictures change only at the next visit.
    EXPECT_EQ(a->raw->texture.name, "p1");
    EXPECT_EQ(b->raw->texture.name, "p3");
    EXPECT_EQ(c->raw->texture.name, "p4");
    // Taken before DOCA is written back below, so the next visit starts from the erased values.
    afterReset = lv.all();
    // A press after the erase starts over: it warns.
    lv.e.settings().setInt("DOCA", 4);
    lv.key("r");
    lv.frame(kDt);
    EXPECT_EQ(lv.stored("DOCA"), 4);
  }
  // A new visit with a fresh engine, fed only the settings that were kept. Its start raises
  // ICOARACI from 0 to 1 again, but 1 is not a win, so BOSQUE stays at 0 and locked.
  LevelSelect lv(afterReset);
  auto* a = lv.level("ICOARACI");
  auto* b = lv.level("BOSQUE", "ICOARACI");
  lv.frame(kDt);
  EXPECT_EQ(lv.stored("ICOARACI"), keys::kOpen);
  EXPECT_EQ(a->raw->texture.name, "p1");
  EXPECT_EQ(lv.stored("BOSQUE"), keys::kNeverOpened);
  EXPECT_EQ(b->raw->texture.name, "p0");
  EXPECT_TRUE(b->bloqueio);
}

}  // namespace
