#include "frontend/comecar.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/keys.hpp"

namespace frontend {

namespace {
// The slogan picture of the long opening: rises at 0.4 per second until tempo 3, is held
// opaque from 3 to 5, then fades at 1 per second.
constexpr float kSloganRise = 0.4f;
constexpr float kSloganHold = 3.0f;
constexpr float kSloganFade = 5.0f;
// The menu opens (cover away, music up) once tempo passes this: after the slogan, or at once.
constexpr float kOpenAfterIntro = 7.0f;
constexpr float kOpen = 1.0f;
constexpr float kLeaveTime = 1.5f;  // seconds from start to the character select
// A credit shown in place of a link: held opaque, then faded out at 1 per second.
constexpr float kCreditHold = 3.0f;

// A stored switch that is neither on nor off (never written, or damaged) starts on.
void defaultSwitch(const char* key) {
  int v = eng::settings().getInt(key);
  if (v != keys::kOff && v != keys::kOn) eng::settings().setInt(key, keys::kOn);
}
}  // namespace

void comecar::describe(eng::ClassDef<comecar>& d) {
  d.field("comecar", &comecar::comecar_)
      .required()
      .field("faceRULO", &comecar::faceRULO)
      .required()
      .field("faceKESA", &comecar::faceKESA)
      .required()
      .field("faceVORLEN", &comecar::faceVORLEN)
      .required()
      .field("som", &comecar::som)
      .required()
      .field("musica", &comecar::musica)
      .required()
      .field("imgSOM", &comecar::imgSOM)
      .required()
      .field("texturasSOM", &comecar::texturasSOM)
      .atLeast(2)
      .field("imgMUSICA", &comecar::imgMUSICA)
      .required()
      .field("texturasMUSICA", &comecar::texturasMUSICA)
      .atLeast(2)
      .field("cor", &comecar::cor)
      .field("cor2", &comecar::cor2)
      .field("cor3", &comecar::cor3)
      .field("loading", &comecar::loading)
      .required()
      .field("carregando", &comecar::carregando)
      .required()
      .field("preto", &comecar::preto)
      .required()
      .field("slogan", &comecar::slogan)
      .required()
      .field("tempo", &comecar::tempo)
      .field("SOM_musica", &comecar::SOM_musica)
      .required()
      .field("intro", &comecar::intro)
      .field("credito", &comecar::credito)
      .field("textoCREDITO", &comecar::textoCREDITO)
      .field("creditos", &comecar::creditos);
}

void comecar::start() {
  // The buttons' presses.
  if (auto* b = comecar_.get()) b->addListener(this, &comecar::comecarATV);
  if (auto* b = faceRULO.get()) b->addListener(this, &comecar::abrirFACErulo);
  if (auto* b = faceKESA.get()) b->addListener(this, &comecar::abrirFACEkesa);
  if (auto* b = faceVORLEN.get()) b->addListener(this, &comecar::abrirFACEvorlen);
  if (auto* b = som.get()) b->addListener(this, &comecar::clicSOM);
  if (auto* b = musica.get()) b->addListener(this, &comecar::clicMUSICA);
  // The defaults are written before anything reads the switches.
  defaultSwitch(keys::musica);
  defaultSwitch(keys::som);
  // The switches as stored.
  atvSOM = eng::settings().getInt(keys::som);
  atvMUSICA = eng::settings().getInt(keys::musica);
  // Not leaving yet; the click.
  atv = false;
  click = object().get<eng::AudioSource>();
  setVolume(SOM_musica, 0);
  // Coming from the menu, leaving the character select shows no advert.
  eng::settings().setInt(keys::atvADS, keys::kAdvertsHeld);
  corCREDITO = 0;
  tempoCREDITO = 0;
}

void comecar::update() {
  const float t = eng::deltaTime();

  // Paint with last frame's colours.
  paint(loading, cor);
  paint(carregando, cor);
  paint(preto, cor2);
  paint(slogan, cor3);

  // The opening's clock runs until the player leaves.
  if (!atv)
    tempo += t;
  else
    tempo -= t;

  // The slogan follows tempo even while leaving, when tempo has restarted from 0.
  if (intro) {
    if (tempo < kSloganHold) cor3.a += kSloganRise * t;
    if (tempo > kSloganHold && tempo < kSloganFade) cor3.a = 1;
    if (tempo > kSloganFade) cor3.a -= t;  // no lower bound
  }

  // Opening gate: music up, then cover and loading pictures away (no lower bound).
  if (!atv && tempo > (intro ? kOpenAfterIntro : kOpen)) {
    raiseMusic(SOM_musica, t);
    cor.a -= 2 * t;
    cor2.a -= 2 * t;
  }

  // Music switched off.
  if (musicSwitchedOff()) setVolume(SOM_musica, 0);

  // Leaving: music down, loading pictures back in; the cover keeps its alpha.
  if (atv) {
    addVolume(SOM_musica, -3 * t);
    cor.a += t;
    if (tempo < -kLeaveTime) eng::loadScene("selectPERSON");
  }

  // The switches' pictures follow their values.
  showSwitch(atvSOM, imgSOM, texturasSOM);
  showSwitch(atvMUSICA, imgMUSICA, texturasMUSICA);

  // A credit shown in place of a link it has no page for.
  showCredit();
  tempoCREDITO += t;
  if (tempoCREDITO > kCreditHold && corCREDITO > 0) corCREDITO -= t;
}

// The panel and its text keep their scene colours; only their alpha follows the credit's.
void comecar::showCredit() {
  if (eng::Graphic* g = credito.get()) g->color.a = corCREDITO;
  if (eng::Text* x = textoCREDITO.get()) x->color.a = corCREDITO;
}

void comecar::comecarATV() {
  if (atv) return;
  atv = true;
  cor.a = 0;
  tempo = 0;
  playClick(click);
}

// The engine opens only the configured links to real pages; the menu's state is not touched.
// A link it refuses shows the credit's words instead of an error page.
void comecar::link(const char* key, size_t credit) {
  if (!eng::openLink(eng::config(key)) && credit < creditos.size()) {
    if (eng::Text* x = textoCREDITO.get()) x->text = creditos[credit];
    corCREDITO = 1;
    tempoCREDITO = 0;
  }
  playClick(click);
}

void comecar::abrirFACErulo() { link("links.autor1", 0); }
void comecar::abrirFACEkesa() { link("links.autor2", 1); }
void comecar::abrirFACEvorlen() { link("links.estudio", 2); }

// The click is decided by the stored value before the change: switching sound off still
// clicks, switching it on is silent.
void comecar::clicSOM() {
  atvSOM = toggled(atvSOM);
  playClick(click);
  eng::settings().setInt(keys::som, atvSOM);
}

// The next frame's step 5 mutes the music at once; switching it back on lets step 4 raise it
// only while the menu is idle.
void comecar::clicMUSICA() {
  atvMUSICA = toggled(atvMUSICA);
  playClick(click);
  eng::settings().setInt(keys::musica, atvMUSICA);
}

}  // namespace frontend
