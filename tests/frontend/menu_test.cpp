// The main menu: switch defaults, the two switches and their clicks, the music, start and the
// external links.

#include <gtest/gtest.h>

#include "frontend/comecar.hpp"
#include "frontend_fixture.hpp"
#include "platform/core/warn.hpp"
#include "state/keys.hpp"

namespace {

using frontend_test::Screen;

constexpr float kDt = 0.125f;  // a binary fraction: the clocks add up exactly
constexpr const char* kAutor1 = "https://corremano.com.br/autor1";
constexpr const char* kAutor2 = "https://corremano.com.br/autor2";
constexpr const char* kEstudio = "https://corremano.com.br/estudio";

// The menu with the pictures, buttons and sounds it drives and three configured links. A test
// changes settings or links after building it and before the first frame, in which the menu turns
// the stored switches into icons.
struct Menu : Screen {
  explicit Menu(bool intro = false) {
    e.setConfig("links.autor1", kAutor1);
    e.setConfig("links.autor2", kAutor2);
    e.setConfig("links.estudio", kEstudio);
    eng::Object* o = e.scene().create("menu");
    click = o->add<eng::AudioSource>();
    m = o->add<frontend::comecar>();
    m->comecar_ = start = button("comecar");
    m->faceRULO = rulo = button("faceRULO");
    m->faceKESA = kesa = button("faceKESA");
    m->faceVORLEN = vorlen = button("faceVORLEN");
    m->som = som = button("som");
    m->musica = musica = button("musica");
    m->imgSOM = ui<eng::RawImage>("imgSOM");
    // Off comes first and on second in both lists; the tests tell the switches' state by these
    // names.
    m->texturasSOM = {{"som_off"}, {"som_on"}};
    m->imgMUSICA = ui<eng::RawImage>("imgMUSICA");
    m->texturasMUSICA = {{"musica_off"}, {"musica_on"}};
    // cor is the alpha of the loading pictures, cor2 of the cover and cor3 of the slogan, so the
    // menu starts covered and with the slogan transparent.
    m->cor = {1, 1, 1, 1};
    m->cor2 = {0, 0, 0, 1};
    m->cor3 = {1, 1, 1, 0};
    m->loading = ui<eng::Image>("loading");
    m->carregando = ui<eng::Image>("carregando");
    m->preto = cover = ui<eng::Image>("preto");
    m->slogan = ui<eng::Image>("slogan");
    m->SOM_musica = music = audio("SOM_musica");
    m->intro = intro;
    m->credito = credito = ui<eng::Image>("credito");
    m->textoCREDITO = creditText = ui<eng::Text>("textoCREDITO");
    m->creditos = {"o criador", "a criadora", "o estúdio"};
  }
  std::string somIcon() const { return m->imgSOM->texture.name; }
  std::string musicaIcon() const { return m->imgMUSICA->texture.name; }

  frontend::comecar* m = nullptr;
  eng::AudioSource* click = nullptr;
  eng::AudioSource* music = nullptr;
  eng::Button *start, *rulo, *kesa, *vorlen, *som, *musica;
  eng::Image* cover = nullptr;
  eng::Image* credito = nullptr;
  eng::Text* creditText = nullptr;
};

// A missing switch reads as 0, and 0, like 7 or -2, must come out as on; of the values tried, only
// kOff keeps a switch off. The first frame writes the corrected value back and shows the icon that
// goes with it.
TEST(Comecar, StoredSwitchesThatAreNeitherOnNorOffStartOnAndTheMenuHoldsAdvertsBack) {
  struct Case {
    const char* what;
    bool written;
    int value, expected;
    const char* icon;
  } cases[] = {
      {"a fresh store", false, 0, keys::kOn, "_on"},  {"on", true, keys::kOn, keys::kOn, "_on"},
      {"off", true, keys::kOff, keys::kOff, "_off"},  {"zero", true, 0, keys::kOn, "_on"},
      {"a damaged value", true, 7, keys::kOn, "_on"}, {"a negative value", true, -2, keys::kOn, "_on"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Menu lv;
    // Allowed beforehand, so the held value checked at the end has to come from the menu.
    lv.e.settings().setInt(keys::atvADS, keys::kAdvertsAllowed);
    if (k.written) {
      lv.e.settings().setInt(keys::som, k.value);
      lv.e.settings().setInt(keys::musica, k.value);
    }
    lv.frame(kDt);
    EXPECT_EQ(lv.stored(keys::som), k.expected);
    EXPECT_EQ(lv.stored(keys::musica), k.expected);
    EXPECT_EQ(lv.somIcon(), std::string("som") + k.icon);
    EXPECT_EQ(lv.musicaIcon(), std::string("musica") + k.icon);
    EXPECT_EQ(lv.stored(keys::atvADS), keys::kAdvertsHeld);
  }
}

TEST(Comecar, TheFirstPressOfEitherSwitchOnAFreshStoreTurnsItOff) {
  Menu lv;
  // This frame stores kOn for both missing switches, so that each press has an on to turn off.
  lv.frame(kDt);
  lv.press(lv.som);
  lv.press(lv.musica);
  lv.frame(kDt);
  EXPECT_EQ(lv.stored(keys::som), keys::kOff);
  EXPECT_EQ(lv.stored(keys::musica), keys::kOff);
  EXPECT_EQ(lv.somIcon(), "som_off");
  EXPECT_EQ(lv.musicaIcon(), "musica_off");
}

// A switch's click is decided by the sound setting as it stood before the press. Turning sound off
// therefore still clicks, and turning it on does not, although by the end of the frame the setting
// says otherwise.
TEST(Comecar, ASwitchClicksOnlyWhileSoundWasOnBeforeThePress) {
  struct Case {
    const char* what;
    bool soundSwitch;
    int som, clicks, somAfter, musicaAfter;
  } cases[] = {
      {"sound off clicks", true, keys::kOn, 1, keys::kOff, keys::kOn},
      {"sound on is silent", true, keys::kOff, 0, keys::kOn, keys::kOn},
      {"music with sound on clicks", false, keys::kOn, 1, keys::kOn, keys::kOff},
      {"music with sound off is silent", false, keys::kOff, 0, keys::kOff, keys::kOff},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Menu lv;
    lv.e.settings().setInt(keys::som, k.som);
    lv.e.settings().setInt(keys::musica, keys::kOn);
    lv.frame(kDt);
    lv.press(k.soundSwitch ? lv.som : lv.musica);
    lv.frame(kDt);
    EXPECT_EQ(lv.click->playCount(), static_cast<uint32_t>(k.clicks));
    EXPECT_EQ(lv.stored(keys::som), k.somAfter);
    EXPECT_EQ(lv.stored(keys::musica), k.musicaAfter);
  }
}

TEST(Comecar, MusicOffMutesAtTheNextFrameAndMusicOnRaisesItOnlyWhileTheMenuIsIdle) {
  Menu lv;
  // The gate holds for 8 frames and the music then gains 0.125 a frame, so it is full after 16;
  // the other 8 show that it stops at 1.
  lv.frames(24, kDt);  // past the opening: the music has risen to full
  EXPECT_EQ(lv.music->volume(), 1.0f);

  lv.press(lv.musica);
  lv.frame(kDt);
  EXPECT_EQ(lv.music->volume(), 0.0f);
  lv.frames(4, kDt);
  EXPECT_EQ(lv.music->volume(), 0.0f);

  lv.press(lv.musica);
  lv.frames(4, kDt);
  EXPECT_EQ(lv.music->volume(), 0.5f);

  // Leaving: off and on again never brings the music back up.
  lv.press(lv.start);
  lv.frame(kDt);
  lv.press(lv.musica);
  lv.frame(kDt);
  EXPECT_EQ(lv.music->volume(), 0.0f);
  lv.press(lv.musica);
  // Idle, the same press brought the music to 0.5 in four frames, so a rise would show here. The
  // load comes in the thirteenth frame from start and two have run, so these eight end before it.
  for (int f = 0; f < 8 && lv.loads.empty(); ++f) {
    lv.frame(kDt);
    if (!lv.loads.empty()) break;
    EXPECT_EQ(lv.music->volume(), 0.0f) << "frame " << f;
  }
}

// The gate opens in the first frame past it: 56 frames are exactly 7 s and still covered, as 8
// frames are exactly 1 s. In the next four the cover loses 0.25 a frame, from 1 to 0, and the
// music gains 0.125, up to 0.5.
TEST(Comecar, TheOpeningHoldsTheCoverAndTheMusicUntilItsGate) {
  struct Case {
    const char* what;
    bool intro;
    int musica;
    int coveredFrames;  // frames until tempo passes 7 (intro) or 1
    float musicAfterGate;
  } cases[] = {
      {"no intro", false, keys::kOn, 8, 0.5f},
      {"intro", true, keys::kOn, 56, 0.5f},
      {"music off", false, keys::kOff, 8, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Menu lv(k.intro);
    lv.e.settings().setInt(keys::musica, k.musica);
    lv.frames(k.coveredFrames, kDt);
    EXPECT_EQ(lv.m->cor2.a, 1.0f);
    EXPECT_EQ(lv.m->cor.a, 1.0f);
    EXPECT_EQ(lv.music->volume(), 0.0f);
    lv.frames(4, kDt);
    EXPECT_EQ(lv.m->cor2.a, 0.0f);  // 2 per second: gone in half a second
    // The cover paints the alpha of the frame before, one step of 0.25 behind cor2.
    EXPECT_EQ(lv.cover->color.a, 0.25f);
    EXPECT_EQ(lv.music->volume(), k.musicAfterGate);
  }
}

TEST(Comecar, StartActsOnceAndOpensTheCharacterSelectAfterOneAndAHalfSeconds) {
  Menu lv;
  lv.frames(4, kDt);  // pressed during the opening: the cover never lifts
  lv.press(lv.start);
  lv.frame(kDt);
  // cor still stood at 1 from the scene, so start must have set it to 0 before this frame's step.
  EXPECT_EQ(lv.m->cor.a, kDt);  // the loading pictures fade in from 0
  lv.frames(3, kDt);
  // A second start is ignored; the links and switches still answer while leaving.
  lv.press(lv.start);
  lv.press(lv.kesa);
  lv.press(lv.som);
  lv.frame(kDt);
  EXPECT_EQ(lv.click->playCount(), 3u);  // start once, the link, sound switched off
  // The load comes in the thirteenth frame from the press, the first past 1.5 s. Five of those
  // have run, and the second start in the fifth must not begin the wait again, or the result would
  // be 12.
  EXPECT_EQ(lv.framesUntilLoad(40, kDt), 13 - 5);
  EXPECT_EQ(lv.loaded(), "selectPERSON");
  EXPECT_EQ(lv.stored(keys::som), keys::kOff);
  EXPECT_EQ(lv.e.linksAskedFor(), std::vector<std::string>{kAutor2});
  EXPECT_EQ(lv.stored(keys::atvADS), keys::kAdvertsHeld);
}

TEST(Comecar, StartDuringTheSloganRestartsItsFadeIn) {
  Menu lv(/*intro=*/true);
  lv.frames(44, kDt);  // tempo 5.5: the slogan half faded out
  EXPECT_NEAR(lv.m->cor3.a, 0.5f, 1e-5f);
  lv.press(lv.start);
  // What the last frame before the load leaves is what the frame that loads paints.
  float slogan = 0, cover = 0;
  for (int f = 0; f < 40; ++f) {
    // Read before the frame, because the frame that loads takes the menu's screen away.
    slogan = lv.m->cor3.a;
    cover = lv.m->cor2.a;
    lv.frame(kDt);
    if (!lv.loads.empty()) break;
  }
  ASSERT_EQ(lv.loaded(), "selectPERSON");
  // The load comes in the thirteenth frame, so twelve steps of 0.05 come before it: 0.5 + 0.6 =
  // 1.1. The alpha is not held at 1, and since 0.4 is no binary fraction the sum is only near.
  EXPECT_NEAR(slogan, 1.1f, 1e-4f);  // rising at 0.4 per second again from 0.5
  EXPECT_EQ(cover, 1.0f);
}

TEST(Comecar, EachLinkButtonAsksForItsConfiguredLinkAndClicksWhileSoundIsOn) {
  struct Case {
    int som, clicks;
  } cases[] = {{keys::kOn, 3}, {keys::kOff, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "som " << k.som);
    Menu lv;
    lv.e.settings().setInt(keys::som, k.som);
    lv.frame(kDt);
    lv.press(lv.rulo);
    lv.press(lv.kesa);
    lv.press(lv.vorlen);
    lv.frame(kDt);
    EXPECT_EQ(lv.e.linksAskedFor(), (std::vector<std::string>{kAutor1, kAutor2, kEstudio}));
    EXPECT_EQ(lv.click->playCount(), static_cast<uint32_t>(k.clicks));
    EXPECT_FALSE(lv.m->atv);
  }
}

// A link with no page to open (a placeholder address, or none configured) opens nothing and
// shows the credit's words for three seconds, then fades them; a real one opens and shows none.
TEST(Comecar, ALinkWithNoRealPageShowsItsCreditInsteadOfOpeningAnything) {
  struct Case {
    const char* what;
    const char* address;  // null: none configured
    bool opens;
  } cases[] = {{"a real page", "https://corremano.com.br/autor2", true},
               {"a placeholder", "https://lanerun.example.org/autores/2", false},
               {"no address", nullptr, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Menu lv;
    lv.e.setConfig("links.autor2", k.address ? k.address : "");
    lv.frame(kDt);
    {
      eng::HeardWarnings silenced;  // no configured link: refused, and said so
      lv.press(lv.kesa);
      lv.frame(kDt);
    }
    EXPECT_EQ(lv.e.linksAskedFor().size(), k.opens ? 1u : 0u);
    // The paint runs a frame behind the press, so the credit is looked at one frame later.
    lv.frame(kDt);
    EXPECT_EQ(lv.credito->color.a, k.opens ? 0.0f : 1.0f);
    EXPECT_EQ(lv.creditText->color.a, lv.credito->color.a);
    EXPECT_EQ(lv.creditText->text, k.opens ? "" : "a criadora");
    EXPECT_EQ(lv.click->playCount(), 1u) << "the button clicks either way";
    // 4.2 s cut down to whole frames is 33, or 4.125 s, which leaves more than a second for the
    // fade after the three seconds of holding. Where the link opened, the alpha was already 0.
    lv.frames(static_cast<int>(4.2f / kDt), kDt);
    EXPECT_LE(lv.credito->color.a, 0.0f) << "gone after its three seconds and the fade";
  }
}

}  // namespace
