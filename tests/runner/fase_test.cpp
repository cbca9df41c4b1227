// The level controller: counter and opening, the win with its stars and stored result, the
// result buttons, leaving with adverts, the final wins and the finale.

#include <gtest/gtest.h>

#include <functional>

#include "ads/fake_ads.hpp"
#include "frontend/botaoFASE.hpp"
#include "frontend/register.hpp"
#include "platform/core/engine.hpp"
#include "runner/deveu.hpp"
#include "runner/estrela.hpp"
#include "runner/fase.hpp"
#include "runner_fixture.hpp"
#include "state/keys.hpp"
#include "support/run.hpp"

namespace {

// A controller with its cameras, banners, stars, buttons, life icon, controls, music and
// warning; scene loads are recorded instead of built.
class LevelController {
 public:
  // This is also the settings key of the level's result: the controller gets it as FASE, and
  // stored() reads the same key back.
  static constexpr const char* kLevel = "ICOARACI";

  // The runner state is global and is not touched here, so a test sets it with levelStart() or by
  // hand before the first frame. Music and sounds start switched on in the settings.
  explicit LevelController(int personagem = 2) {
    runner_test::registerRunner();
    // The builder returns an empty scene under the requested name, so a load leaves its name in
    // loads and nothing of the real level is needed.
    e.setSceneBuilder([this](const std::string& name, uint64_t) {
      loads.push_back(name);
      return std::make_unique<eng::Scene>(name);
    });
    auto ads = std::make_unique<ads_test::FakeAdService>(2);
    // The raw pointer is taken before the move below hands ownership to the engine; afterwards ads
    // is empty and adverts is the way to read the counters.
    adverts = ads.get();
    e.setAdService(std::move(ads));
    e.settings().setInt(keys::personagem, personagem);
    e.settings().setInt(keys::musica, keys::kOn);
    e.settings().setInt(keys::som, keys::kOn);

    auto& s = e.scene();
    eng::Object* canvas = s.create("Canvas");
    // The second argument is a typed null pointer that is never dereferenced. It lets the compiler
    // deduce which component G to add, so img gives an Image and txt a Text.
    auto graphic = [&](const char* name, auto* type) {
      using G = std::remove_pointer_t<decltype(type)>;
      return s.create(name, canvas)->add<G>();
    };
    eng::Image* img = nullptr;
    eng::Text* txt = nullptr;

    eng::Object* o = s.create("controlador");
    click = o->add<eng::AudioSource>();
    c = o->add<runner::fase>();
    c->FASE = kLevel;
    // The tests win by raising state::player::mangas to this number or above it.
    c->objetivo = 10;
    // The cover colour starts opaque, while the result, button, life and warning colours below
    // start with alpha 0, so a change of alpha shows which fade has run.
    c->cor = {0, 0, 0, 1};
    c->corVITORIA = c->corDERROTA = c->corBOTOES = {1, 1, 1, 0};
    c->corTEXTO1 = c->corTEXTO2 = c->corTEXTO3 = c->corTEXTO4 = {1, 1, 0, 1};
    c->corVIDA = {1, 1, 1, 0};
    c->cor_aviso_boto = c->cor_aviso_boto2 = {1, 1, 1, 0};
    c->imagem = graphic("imagem", img);
    c->loading = graphic("loading", img);
    c->texto = graphic("texto", txt);
    c->vitoria = graphic("vitoria", img);
    c->derrota = graphic("derrota", img);
    c->cam1 = s.create("cam1");
    c->cam2 = s.create("cam2");
    for (int n = 1; n <= 3; ++n) {
      eng::Object* star = s.create("estrela" + std::to_string(n), canvas);
      star->add<eng::Animation>();
      star->add<eng::RawImage>();
      // The behaviour draws through the RawImage on its own object, so that component has to be
      // added before this line looks it up.
      star->add<runner::estrela>()->imagem = star->get<eng::RawImage>();
      (n == 1 ? c->estrela1 : n == 2 ? c->estrela2 : c->estrela3) = star;
    }
    eng::Object* caption = s.create("deveu", canvas);
    caption->add<eng::Animation>();
    caption->add<runner::deveu>()->texto = caption->add<eng::Text>();
    c->deveu = caption;
    eng::Object* b1 = s.create("reiniciar", canvas);
    c->botaoREINICIAR = b1->add<eng::Button>();
    c->imagemBOTAO = b1->add<eng::Image>();
    eng::Object* b2 = s.create("continuar", canvas);
    c->botaoCONTINUAR = b2->add<eng::Button>();
    c->imagemBOTAO2 = b2->add<eng::Image>();
    c->vida = s.create("vida", canvas)->add<eng::RawImage>();
    c->vida1 = {"vida1"};
    c->vida2 = {"vida2"};
    c->vida3 = {"vida3"};
    for (int n = 0; n < 4; ++n) c->botoes_de_controle.push_back(graphic("controle", img));
    c->musica = music = s.create("musica")->add<eng::AudioSource>();
    // The four restart targets end in the character's number, which lets the restart test build
    // the expected name from it: character 3 gives "fase01_3".
    c->fase_negao = "fase01_1";
    c->fase_doida = "fase01_2";
    c->fase_biba = "fase01_3";
    c->fase_malaco = "fase01_4";
    c->aviso_boto = graphic("aviso_boto", img);
    c->texto_aviso_boto = graphic("texto_aviso_boto", txt);
  }

  // Does nothing once a load is recorded. The loaded scene has replaced the one c points into, so
  // a loop with a fixed count can go on calling this without running the new scene.
  void frame(float dt = 0.1f) {
    if (loads.empty()) e.frame(dt);
  }
  // Frames until a scene load is asked for, at most n.
  int framesUntilLoad(int n, float dt = 0.1f) {
    int run = 0;
    // The frame that asks for the load is counted too: a load in the third frame returns 3.
    // Without a load the result is n, so callers check loads as well.
    while (loads.empty() && run < n) {
      e.frame(dt);
      ++run;
    }
    return run;
  }
  bool active(const eng::Handle<eng::Object>& o) const { return o->activeSelf(); }
  int stored() { return e.settings().getInt(kLevel); }

  eng::Engine e;
  // These pointers are borrowed from the engine. c, click and music belong to the scene and must
  // not be used after a load, while adverts belongs to the engine's service and can still be read
  // then.
  runner::fase* c = nullptr;
  eng::AudioSource* click = nullptr;
  eng::AudioSource* music = nullptr;
  ads_test::FakeAdService* adverts = nullptr;
  std::vector<std::string> loads;
};

// Play starts with the usual level-start values, as the runner would set them.
void levelStart() {
  // The state outlives a test, so it is cleared first and the starting values are set after it.
  // With pontuacao at 3, a win that changes nothing else is a three-star win.
  state::resetAll();
  state::player::vida = 3;
  state::player::pontuacao = 3;
}

// Follows 120 frames of a win for three scores and compares every frame with the controller's own
// clock, tempoVITORIA, so the expectations do not depend on how many frames a step takes.
TEST(Fase, AWinRevealsTheEarnedStarsStoresTheResultAndFadesTheButtonsInAfterTheLastStar) {
  // How fast the buttons fade in, by the stars won and the seconds since the win.
  struct Fade {
    int stars;
    float from, to;  // seconds since the win
    float rate;      // alpha per second of frame delta
  };
  const Fade fades[] = {
      {3, 0, 1.0f, 0}, {3, 1.0f, 9, 5},                       // after the third star
      {2, 0, 0.7f, 0}, {2, 0.7f, 9, 5},                       // after the second
      {1, 0, 0.5f, 0}, {1, 0.5f, 0.7f, 5}, {1, 0.7f, 9, 10},  // two fades at once add up
  };
  // The stored number is the stars plus one: 3 stars store 4, 2 store 3 and 1 stores 2.
  struct Case {
    int pontuacao;
    int stored;
    bool star2, star3;
  } cases[] = {{3, 4, true, true}, {2, 3, true, false}, {1, 2, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.pontuacao << " stars");
    levelStart();
    LevelController lv;
    // The first frame clears the previous outcome, so it has to run before the target is met.
    lv.frame();
    state::player::pontuacao = k.pontuacao;
    state::player::mangas = 10;
    // Counts the frames checked against each row, because a row that no frame fell into would
    // otherwise pass without testing anything.
    std::vector<int> framesIn(std::size(fades), 0);
    for (int i = 0; i < 120; ++i) {
      float before = lv.c->corBOTOES.a;
      lv.frame();
      float tv = lv.c->tempoVITORIA;
      // The stars come 0.2 s apart on the win's clock, at 0.4, 0.6 and 0.8 s. The second and third
      // also need the score, so with one star the last two stay hidden to the end.
      EXPECT_EQ(lv.active(lv.c->estrela1), tv > 0.4f);
      EXPECT_EQ(lv.active(lv.c->estrela2), k.star2 && tv > 0.6f);
      EXPECT_EQ(lv.active(lv.c->estrela3), k.star3 && tv > 0.8f);
      // A frame that ends on a row's edge (to rounding) belongs to neither row.
      for (size_t r = 0; r < std::size(fades); ++r) {
        const Fade& f = fades[r];
        // Rows for other scores are skipped, as are frames within a millisecond of an edge: the
        // row from 0.5 to 0.7 is checked from 0.501 to 0.699.
        if (f.stars != k.pontuacao || tv < f.from + 1e-3f || tv > f.to - 1e-3f) continue;
        ++framesIn[r];
        // The step uses the engine's own delta and not the 0.1 passed to frame(), since a win
        // slows the time scale to 0.2. With a delta of 0.02, a rate of 5 adds 0.1 to alpha.
        EXPECT_NEAR(lv.c->corBOTOES.a - before, f.rate * lv.e.deltaTime(), 1e-5f) << "at " << tv;
      }
    }
    for (size_t r = 0; r < std::size(fades); ++r) {
      if (fades[r].stars == k.pontuacao) {
        EXPECT_GT(framesIn[r], 0) << "no frame from " << fades[r].from;
      }
    }
    EXPECT_GT(lv.c->tempoVITORIA, 1.0f);
    EXPECT_TRUE(state::fase::atvVITORIA);
    EXPECT_EQ(lv.stored(), k.stored);
    EXPECT_FLOAT_EQ(lv.e.timeScale(), 0.2f);
    EXPECT_FALSE(lv.active(lv.c->cam1));
    EXPECT_TRUE(lv.active(lv.c->cam2));
    EXPECT_FALSE(state::fase::atvDERROTA);
  }
}

// The stored value may rise but not fall. With 3 stored, a one-star win is worth 2 and leaves the
// 3, while a three-star win is worth 4 and replaces it.
TEST(Fase, AWinKeepsTheBestResultStoredForTheLevel) {
  struct Case {
    int before, pontuacao, after;
  } cases[] = {{keys::kWonThreeStars, 1, keys::kWonThreeStars},
               {3, 1, 3},
               {3, 3, 4},
               {keys::kOpen, 1, 2},
               {keys::kNeverOpened, 2, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << k.before << ", won with " << k.pontuacao);
    levelStart();
    LevelController lv;
    lv.e.settings().setInt(LevelController::kLevel, k.before);
    lv.frame();
    state::player::pontuacao = k.pontuacao;
    // Two more than the target of 10: passing the target wins as well as meeting it exactly.
    state::player::mangas = 12;
    for (int i = 0; i < 20; ++i) lv.frame();
    EXPECT_EQ(lv.stored(), k.after);
  }
}

// A crash right after a win keeps it: the result is in the file in the frame it is won, not
// with the next flush up to a second later.
TEST(Fase, AWinIsInTheStoredFileInTheFrameItIsWon) {
  auto dir = testing_support::tempDir("fase-commit");
  const std::string path = (dir / "settings.db").string();
  levelStart();
  LevelController lv;
  lv.e.settings().open(path);
  // The two frames add up to 0.02 s, far short of the periodic flush, so a result found in the
  // file must have been written at the win itself.
  lv.frame(0.01f);
  state::player::mangas = 10;
  lv.frame(0.01f);
  // Stops the test here if there was no win, since the file check below would then say nothing
  // about when a win is written.
  ASSERT_TRUE(state::fase::atvVITORIA);
  // A second Settings object reads the file afresh; asking the engine's own settings would show
  // just the value held in memory.
  eng::Settings file;
  file.open(path);
  EXPECT_EQ(file.getInt(LevelController::kLevel), keys::kWonThreeStars);
}

TEST(Fase, ResultButtonsActOnceEachAndOnlyAfterAResult) {
  levelStart();
  LevelController lv;
  lv.frame();
  // With neither a win nor a loss declared, both presses must leave their flags down and make no
  // sound.
  lv.c->botaoCONTINUAR->click();
  lv.c->botaoREINICIAR->click();
  EXPECT_FALSE(state::fase::atv);
  EXPECT_FALSE(state::fase::atv2);
  EXPECT_EQ(lv.click->playCount(), 0u);

  state::fase::atvDERROTA = true;  // the runner declares the loss
  lv.frame();
  EXPECT_TRUE(lv.active(lv.c->deveu));
  // The first press completes the fade at once: the buttons and the defeat picture go to full
  // alpha and the cover to 0. The victory picture stays at 0 because this was a loss.
  lv.c->botaoCONTINUAR->click();
  EXPECT_TRUE(state::fase::atv);
  EXPECT_EQ(lv.c->corBOTOES.a, 1);
  EXPECT_EQ(lv.c->corDERROTA.a, 1);
  EXPECT_EQ(lv.c->corVITORIA.a, 0);
  EXPECT_EQ(lv.c->cor.a, 0);
  EXPECT_EQ(lv.click->playCount(), 1u);
  // One frame of leaving lowers the buttons' alpha below 1, so a second press that still acted
  // would be seen setting it back to 1.
  lv.frame();
  lv.c->botaoCONTINUAR->click();
  EXPECT_EQ(lv.click->playCount(), 1u);
  EXPECT_LT(lv.c->corBOTOES.a, 1);  // a second press does not bring the buttons back
  // The other button is independent; with sounds off it is silent.
  lv.e.settings().setInt(keys::som, keys::kOff);
  // The setting was changed in mid-level, after frames had run, and the count still stays at 1
  // although the press is accepted.
  lv.c->botaoREINICIAR->click();
  EXPECT_TRUE(state::fase::atv2);
  EXPECT_EQ(lv.click->playCount(), 1u);
}

TEST(Fase, ContinueThenRestartInTheSameSecondLeavesForTheLevelSelect) {
  levelStart();
  LevelController lv;
  lv.frame();
  state::player::mangas = 10;
  for (int i = 0; i < 10; ++i) lv.frame();
  lv.c->botaoCONTINUAR->click();
  // These frames start the leaving for the level select without finishing it, so the restart below
  // is pressed while the first departure is still pending.
  for (int i = 0; i < 10; ++i) lv.frame();
  lv.c->botaoREINICIAR->click();
  lv.framesUntilLoad(200);
  // framesUntilLoad() stops at the first load, and comparing the whole list also rules out a
  // restart scene built in that same frame.
  EXPECT_EQ(lv.loads, std::vector<std::string>{"selectFASE"});
}

TEST(Fase, RestartReloadsTheLevelOfTheStoredCharacter) {
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    levelStart();
    LevelController lv(p);
    lv.frame();
    state::fase::atvDERROTA = true;
    lv.frame();
    lv.c->botaoREINICIAR->click();
    // The load is asked for in the frame its clock passes one second of frame delta.
    for (int i = 0; i < 200 && lv.loads.empty(); ++i) {
      // The clock is read before the frame because c may be gone after it. On the loading frame
      // the value it reached is worked out as before plus the frame's delta, which keeps the check
      // below exact on that frame too.
      float before = lv.c->tempo2;
      lv.frame();
      // After the load the controller is gone with its scene.
      float now = lv.loads.empty() ? lv.c->tempo2 : before + lv.e.deltaTime();
      EXPECT_EQ(!lv.loads.empty(), now > 1.0f);
    }
    EXPECT_EQ(lv.loads, std::vector<std::string>{"fase01_" + std::to_string(p)});
    // Neither the loss nor the restart writes a result, so the key still reads 0.
    EXPECT_EQ(lv.stored(), 0);
  }
}

TEST(Fase, AdvertsAreAskedForEveryFrameOfTheLeavingSecondAndShownOnce) {
  levelStart();
  LevelController lv;
  lv.frame();
  state::fase::atvDERROTA = true;
  lv.frame();
  // The loss alone asks for no advert; the requests begin with the press.
  EXPECT_EQ(lv.adverts->created, 0);
  lv.c->botaoCONTINUAR->click();
  int frames = lv.framesUntilLoad(200);
  EXPECT_EQ(lv.loads, std::vector<std::string>{"selectFASE"});
  // One poll per frame, counting the frame that loads the scene, yet just one advert is created
  // and shown.
  EXPECT_EQ(lv.adverts->polls, frames);
  EXPECT_EQ(lv.adverts->created, 1);
  EXPECT_EQ(lv.adverts->shown, 1);
}

// num_fase1 chooses between the "final3_" and "final5_" endings, and the character gives the
// suffix. Character 0 falls back to 1, so with num_fase1 false it loads "final5_1".
TEST(Fase, AChaseLevelWonLoadsTheCharactersEndingAndStoresItsResult) {
  struct Case {
    bool num_fase1;
    int personagem;
    const char* scene;
  } cases[] = {{true, 2, "final3_2"}, {false, 4, "final5_4"}, {true, 1, "final3_1"}, {false, 0, "final5_1"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "character " << k.personagem);
    levelStart();
    LevelController lv(k.personagem);
    lv.c->fase_final = true;
    lv.c->num_fase1 = k.num_fase1;
    lv.frame();
    state::player::mangas = 10;
    lv.frame();
    EXPECT_TRUE(state::fase::atvVITORIA_FINAL);
    // The ordinary win flag must stay down: it goes with the stars and result buttons, which the
    // checks below expect hidden.
    EXPECT_FALSE(state::fase::atvVITORIA);
    EXPECT_FLOAT_EQ(lv.e.timeScale(), 0.2f);
    EXPECT_FALSE(lv.active(lv.c->estrela1));
    EXPECT_EQ(lv.c->corBOTOES.a, 0);
    // Half a second of frame delta after the target, in slow motion.
    for (int i = 0; i < 100 && lv.loads.empty(); ++i) {
      float before = lv.c->tempo_final;
      lv.frame();
      // As c is not readable after the load, the final clock's last value is rebuilt from the one
      // before the frame.
      float now = lv.loads.empty() ? lv.c->tempo_final : before + lv.e.deltaTime();
      EXPECT_EQ(!lv.loads.empty(), k.scene && now > 0.5f);
    }
    if (k.scene)
      EXPECT_EQ(lv.loads, std::vector<std::string>{k.scene});
    else
      EXPECT_TRUE(lv.loads.empty());
    // levelStart() left the score at 3, so the ending stores a three-star win.
    EXPECT_EQ(lv.stored(), keys::kWonThreeStars);
  }
}

TEST(Fase, TheLastLevelStartsTheFinaleAndWarnsInTheCharactersWords) {
  // Any other stored character reads as the first.
  const char* warnings[] = {"deixe o negão em paz, volte para o lugar de onde você veio!",
                            "deixe o negão em paz, volte para o lugar de onde você veio!",
                            "deixe a doida em paz, volte para o lugar de onde você veio!",
                            "deixe a biba em paz, volte para o lugar de onde você veio!",
                            "deixe o malaco em paz, volte para o lugar de onde você veio!",
                            "deixe o negão em paz, volte para o lugar de onde você veio!"};
  // The range runs one past the four characters at both ends, so 0 and 5 test the fallback.
  for (int p = 0; p <= 5; ++p) {
    SCOPED_TRACE(testing::Message() << "character " << p);
    levelStart();
    LevelController lv(p);
    lv.c->fase_final = true;
    lv.c->ultima_fase = true;
    lv.frame();
    state::player::mangas = 10;
    lv.frame();
    EXPECT_TRUE(state::instanciarPLANO::atv_final);
    // The win alone shows no warning; the text waits for the flag raised in the next step.
    EXPECT_EQ(lv.c->texto_aviso_boto->text, "");
    state::fase::atv_aviso_boto = true;  // raised by the chase director
    for (int i = 0; i < 10; ++i) lv.frame();
    EXPECT_EQ(lv.c->texto_aviso_boto->text, warnings[p]);
    EXPECT_GT(lv.c->cor_aviso_boto2.a, 0);
    EXPECT_GT(lv.c->texto_aviso_boto->color.a, 0);
    // Unlike a chase level, which loads its ending after half a second of frame delta, the last
    // level asks for no scene and leaves the finale to run in this one.
    EXPECT_TRUE(lv.loads.empty());
    EXPECT_EQ(lv.stored(), keys::kWonThreeStars);
  }
}

// Checks the stored result from both sides: the value the win leaves, and a level button that
// reads it as its dependency. The last two cases of each kind of level include a replay that must
// not lower it.
TEST(Fase, AFinalLevelWonIsStoredAsWonAndTheLevelThatDependsOnItOpens) {
  struct Case {
    const char* what;
    bool ultima_fase;
    int before, pontuacao, after;
  } cases[] = {
      {"a chase level, first won with 2 stars", false, keys::kOpen, 2, 3},
      {"a chase level, never opened before, 1 star", false, keys::kNeverOpened, 1, 2},
      {"a chase level won again with fewer stars", false, keys::kWonThreeStars, 1, keys::kWonThreeStars},
      {"the last level, 3 stars", true, keys::kOpen, 3, keys::kWonThreeStars},
      {"the last level won again with fewer stars", true, 3, 1, 3},
  };
  // The second half of each case uses a level button, which belongs to the frontend, so its
  // behaviours are registered beside the runner's.
  frontend::registerBehaviours(eng::Registry::instance());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    levelStart();
    LevelController lv;
    lv.c->fase_final = true;
    lv.c->ultima_fase = k.ultima_fase;
    lv.e.settings().setInt(LevelController::kLevel, k.before);
    lv.frame();
    state::player::pontuacao = k.pontuacao;
    state::player::mangas = 10;
    // A chase level leaves this loop at its load, while the last level runs all 50 frames because
    // it asks for none.
    lv.framesUntilLoad(50);
    EXPECT_EQ(lv.loads.empty(), k.ultima_fase) << "the chase director ends the last level";
    EXPECT_EQ(lv.stored(), k.after);
    // Back on the level select, a level that needs this one won opens.
    state::resetAll();
    // After a chase level the current scene is the empty one from the builder; after the last
    // level it is still the level's own. From here on lv.c must not be used.
    auto* next = lv.e.scene().create("botao_seguinte")->add<frontend::botaoFASE>();
    next->fase = "SEGUINTE";
    next->dep_a = LevelController::kLevel;
    // The button starts locked, so finding it unlocked shows that the frame read the stored win.
    next->bloqueio = true;
    // The engine is run directly because lv.frame() does nothing once a load has been recorded.
    lv.e.frame(0.1f);
    EXPECT_FALSE(next->bloqueio);
    EXPECT_EQ(lv.e.settings().getInt("SEGUINTE"), keys::kOpen);
  }
}

TEST(Fase, CounterAndLifeIconFollowTheRunAndTheCharacter) {
  const char* prefixes[] = {"MANGAS: ", "RIVOTRIL: ", "LATINHAS: ", "CELULAR: "};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    levelStart();
    LevelController lv(p);
    lv.frame();
    // Below the target of 10, so the counter changes without starting a win.
    state::player::mangas = 7;
    state::player::vida = 2;
    lv.frame();
    EXPECT_EQ(lv.c->texto->text, std::string(prefixes[p - 1]) + "7 / 10");
    EXPECT_EQ(lv.c->vida->texture.name, "vida2");
    // Other life counts leave the icon as it was.
    state::player::vida = 0;
    lv.frame();
    EXPECT_EQ(lv.c->vida->texture.name, "vida2");
  }
  // Any other stored character reads as the first.
  levelStart();
  LevelController other(7);
  // The placeholder makes sure that the text read below was written by the controller in its first
  // frame.
  other.c->texto->text = "?";
  other.frame();
  EXPECT_EQ(other.c->texto->text, "MANGAS: 0 / 10");
}

TEST(Fase, TheStartGateHoldsOnlyTheFirstLevelOfAProgramRun) {
  levelStart();
  {
    // The inner block destroys the first controller and its engine, so what carries over to the
    // second level is the global state alone.
    LevelController first;
    for (int i = 0; i < 10; ++i) {
      first.frame();  // a second of play, the gate still shut
      EXPECT_EQ(first.c->cor.a, 1);
      EXPECT_EQ(first.music->volume(), 0);
    }
    // The eleventh frame is the first to go beyond the second of play: the cover starts to fade
    // and the music to sound.
    first.frame();
    EXPECT_LT(first.c->cor.a, 1);
    EXPECT_GT(first.music->volume(), 0);
  }
  // The next level opens in its first frame: the gate's clock is never reset.
  LevelController second;
  // There is no levelStart() before this level, as resetting the state would put the clock back
  // and shut the gate again.
  second.frame();
  EXPECT_LT(second.c->cor.a, 1);
  EXPECT_GT(second.music->volume(), 0);
  // With the music switched off it stays silent.
  second.e.settings().setInt(keys::musica, keys::kOff);
  // The music setting is followed during play: the volume drops to 0 in the next frame, without a
  // new level.
  second.frame();
  EXPECT_EQ(second.music->volume(), 0);
}

TEST(Fase, ALevelAfterAFinishedGameOpensNormally) {
  levelStart();
  // With the gate's clock far past its second, a cover that stayed shut could be put down to the
  // finale flag below.
  state::fase::tempo = 100;                  // long into the program run
  state::instaciar_ulmacobra::zerou = true;  // the finale ran to its end
  LevelController lv;
  lv.frame();
  EXPECT_FALSE(state::instaciar_ulmacobra::zerou);
  EXPECT_LT(lv.c->cor.a, 1);
  EXPECT_GT(lv.music->volume(), 0);
}

TEST(Fase, LevelStartClearsTheOutcomeOfThePreviousLevel) {
  levelStart();
  // Both kinds of win and the loss are raised together, a mix that shows each flag is cleared
  // whatever the others say.
  state::fase::atvVITORIA = state::fase::atvVITORIA_FINAL = state::fase::atvDERROTA = true;
  state::fase::atv = state::fase::atv2 = state::fase::des_musica = state::fase::atv_aviso_boto = true;
  LevelController lv;
  // The slow motion of a win is put back by hand because this engine is new and has its own time
  // scale.
  lv.e.setTimeScale(0.2f);
  lv.e.settings().setInt(keys::atvADS, 1);
  lv.frame();
  EXPECT_FALSE(state::fase::atvVITORIA || state::fase::atvVITORIA_FINAL || state::fase::atvDERROTA);
  EXPECT_FALSE(state::fase::atv || state::fase::atv2 || state::fase::des_musica || state::fase::atv_aviso_boto);
  EXPECT_EQ(lv.e.timeScale(), 1);
  EXPECT_EQ(lv.e.settings().getInt(keys::atvADS), 0);
  EXPECT_TRUE(lv.active(lv.c->cam1));
  // The result view's objects are created active, so the first frame has to hide them.
  EXPECT_FALSE(lv.active(lv.c->cam2) || lv.active(lv.c->estrela1) || lv.active(lv.c->deveu));
}

TEST(Fase, TheCaptionHoldsItsPoseThenFadesOnRestartAndIsHiddenOnContinue) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "continue");
    levelStart();
    LevelController lv;
    lv.frame();
    state::fase::atvDERROTA = true;
    lv.frame();
    eng::Object* caption = lv.c->deveu.get();
    auto* d = caption->get<runner::deveu>();
    // Its clock runs from its first active frame; the pose is held past 0.15 s of it.
    for (int i = 0; i < 12; ++i) {
      lv.frame();
      // Comparing with the caption's own clock checks both sides of the limit: the animation runs
      // up to 0.15 s and is off in every frame after it.
      EXPECT_EQ(caption->get<eng::Animation>()->enabled, d->tempo <= 0.15f);
      EXPECT_EQ(caption->get<eng::Text>()->color, d->cor);
    }
    // Makes sure the loop really got past the limit, since the comparison above would also hold if
    // the clock had never reached it.
    EXPECT_FALSE(caption->get<eng::Animation>()->enabled);
    float alpha = d->cor.a;
    (restart ? lv.c->botaoREINICIAR : lv.c->botaoCONTINUAR)->click();
    lv.frame();
    // Continue hides the caption object, while restart leaves it active so that it can be seen
    // fading.
    EXPECT_EQ(caption->activeSelf(), restart);
    // The restart fade takes 40 alpha a second: a frame delta of 0.02 removes 0.8. On continue the
    // colour must not change at all, since the caption is already hidden in that frame.
    EXPECT_NEAR(d->cor.a, restart ? alpha - 40 * lv.e.deltaTime() : alpha, 1e-5f);
  }
}

}  // namespace
