#include "frontend/cameraSELECTfase.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace frontend {

namespace sc = state::cameraSELECTfase;

namespace {
constexpr float kOpen = 1.0f;       // the screen settles once tempo passes this
constexpr float kLeaveTime = 1.5f;  // seconds from back to the character select
}  // namespace

void cameraSELECTfase::describe(eng::ClassDef<cameraSELECTfase>& d) {
  d.field("cor", &cameraSELECTfase::cor)
      .field("carregando", &cameraSELECTfase::carregando)
      .required()
      .field("loading", &cameraSELECTfase::loading)
      .required()
      .field("tempo", &cameraSELECTfase::tempo)
      .field("voltar", &cameraSELECTfase::voltar)
      .required()
      .field("musica", &cameraSELECTfase::musica)
      .required();
}

void cameraSELECTfase::start() {
  // Undo the slow motion the character select's select left.
  eng::setTimeScale(1);
  // The click, and the music starting silent.
  click = object().get<eng::AudioSource>();
  setVolume(musica, 0);
  // Nothing chosen yet.
  sc::atv = false;
  atvVOLTAR = false;
  if (auto* b = voltar.get()) b->addListener(this, &cameraSELECTfase::voltarATV);
}

void cameraSELECTfase::update() {
  const float t = eng::deltaTime();

  // Paint with last frame's colour.
  paint(loading, cor);
  paint(carregando, cor);

  // The opening's clock runs until something is chosen.
  if (!sc::atv)
    tempo += t;
  else
    tempo -= t;

  // Opening: the cover away, the music up.
  if (tempo > kOpen && !sc::atv) {
    cor.a -= 2 * t;  // no lower bound
    raiseMusic(musica, t);
  }

  // Music switched off.
  if (musicSwitchedOff()) setVolume(musica, 0);

  // Leaving, by back or by a level. A level's press does not reset tempo, so only back can
  // bring it below the mark; the level button loads its own scene.
  if (sc::atv) {
    addVolume(musica, -3 * t);
    // The fade in starts from transparent, however far the opening drove the alpha down.
    if (cor.a < 0) cor.a = 0;
    cor.a += t;
    if (tempo < -kLeaveTime && atvVOLTAR) eng::loadScene("selectPERSON");
  }
}

// Ignored once the screen is leaving, so a chosen level cannot be taken back.
void cameraSELECTfase::voltarATV() {
  if (sc::atv) return;
  tempo = 0;
  cor.a = 0;
  sc::atv = true;
  atvVOLTAR = true;
  playClick(click);
}

}  // namespace frontend
