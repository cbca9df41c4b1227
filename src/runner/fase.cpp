#include "runner/fase.hpp"

#include <cstdio>

#include "ads/InterstitialAdvert.hpp"
#include "platform/core/engine.hpp"
#include "runner/counter.hpp"
#include "state/catalogue.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"

namespace runner {

namespace {
constexpr float kSlowMotion = 0.2f;
constexpr float kControlsAlpha = 0.8f;  // the control graphics and life icon rise to this
constexpr float kLeaveTime = 1.0f;      // seconds of frame delta before the next scene loads
constexpr float kFinalWinDelay = 0.5f;

const char* const kAviso[] = {
    "deixe o negão em paz, volte para o lugar de onde você veio!",
    "deixe a doida em paz, volte para o lugar de onde você veio!",
    "deixe a biba em paz, volte para o lugar de onde você veio!",
    "deixe o malaco em paz, volte para o lugar de onde você veio!",
};

template <class G>
void paint(const eng::Handle<G>& g, const eng::Color& c) {
  if (G* p = g.get()) p->color = c;
}

void setActive(const eng::Handle<eng::Object>& o, bool on) {
  if (eng::Object* p = o.get()) p->setActive(on);
}

void addVolume(const eng::Handle<eng::AudioSource>& s, float dv) {
  if (eng::AudioSource* a = s.get()) a->setVolume(a->volume() + dv);
}

int personagem() { return keys::character(); }
}  // namespace

void fase::describe(eng::ClassDef<fase>& d) {
  d.field("FASE", &fase::FASE)
      .required()
      .field("imagem", &fase::imagem)
      .required()
      .field("loading", &fase::loading)
      .required()
      .field("cor", &fase::cor)
      .field("texto", &fase::texto)
      .required()
      .field("objetivo", &fase::objetivo)
      .field("cam1", &fase::cam1)
      .required()
      .field("cam2", &fase::cam2)
      .required()
      .field("corVITORIA", &fase::corVITORIA)
      .field("corDERROTA", &fase::corDERROTA)
      .field("corTEXTO1", &fase::corTEXTO1)
      .field("corTEXTO2", &fase::corTEXTO2)
      .field("corTEXTO3", &fase::corTEXTO3)
      .field("corTEXTO4", &fase::corTEXTO4)
      .field("corVIDA", &fase::corVIDA)
      .field("vitoria", &fase::vitoria)
      .required()
      .field("derrota", &fase::derrota)
      .required()
      .field("tempoVITORIA", &fase::tempoVITORIA)
      .field("estrela1", &fase::estrela1)
      .required()
      .field("estrela2", &fase::estrela2)
      .required()
      .field("estrela3", &fase::estrela3)
      .required()
      .field("corBOTOES", &fase::corBOTOES)
      .field("botaoREINICIAR", &fase::botaoREINICIAR)
      .required()
      .field("botaoCONTINUAR", &fase::botaoCONTINUAR)
      .required()
      .field("imagemBOTAO", &fase::imagemBOTAO)
      .required()
      .field("imagemBOTAO2", &fase::imagemBOTAO2)
      .required()
      .field("tempo2", &fase::tempo2)
      .field("tempo3", &fase::tempo3)
      .field("deveu", &fase::deveu)
      .required()
      .field("vida", &fase::vida)
      .required()
      .field("vida1", &fase::vida1)
      .field("vida2", &fase::vida2)
      .field("vida3", &fase::vida3)
      .field("botoes_de_controle", &fase::botoes_de_controle)
      .atLeast(4)
      .field("musica", &fase::musica)
      .required()
      .field("fase_final", &fase::fase_final)
      .field("num_fase1", &fase::num_fase1)
      .field("fase_negao", &fase::fase_negao)
      .field("fase_doida", &fase::fase_doida)
      .field("fase_biba", &fase::fase_biba)
      .field("fase_malaco", &fase::fase_malaco)
      .field("ultima_fase", &fase::ultima_fase)
      .field("cor_aviso_boto", &fase::cor_aviso_boto)
      .field("cor_aviso_boto2", &fase::cor_aviso_boto2)
      .field("aviso_boto", &fase::aviso_boto)
      .field("texto_aviso_boto", &fase::texto_aviso_boto);
}

void fase::start() {
  eng::settings().setInt(keys::atvADS, 0);
  eng::setTimeScale(1);
  state::fase::atvVITORIA_FINAL = false;
  setActive(cam1, true);
  setActive(cam2, false);
  setActive(estrela1, false);
  setActive(estrela2, false);
  setActive(estrela3, false);
  setActive(deveu, false);
  if (auto* b = botaoREINICIAR.get()) b->addListener(this, &fase::reiniciarATV);
  if (auto* b = botaoCONTINUAR.get()) b->addListener(this, &fase::continuarATV);
  state::fase::atvVITORIA = false;
  state::fase::atvDERROTA = false;
  state::fase::atv = false;
  state::fase::atv2 = false;
  click = object().get<eng::AudioSource>();
  if (auto* m = musica.get()) m->setVolume(0);
  state::fase::des_musica = false;
  state::fase::atv_aviso_boto = false;
  // A finished game must not keep every later level covered and silent: a level start ends
  // the finale's hold on the opening.
  state::instaciar_ulmacobra::zerou = false;
}

void fase::fadeCounterAndLives(float rate) {
  const float d = rate * eng::deltaTime();
  corTEXTO1.a -= d;
  corTEXTO2.a -= d;
  corTEXTO3.a -= d;
  corTEXTO4.a -= d;
  corVIDA.a -= d;
}

// Closing the cover and dropping the result screen on the way out, by either button.
void fase::leave(float& clock) {
  const float t = eng::deltaTime();
  addVolume(musica, -3 * t);
  clock += t;
  cor.a += 5 * t;
  corBOTOES.a -= 50 * t;
  corVITORIA.a -= 50 * t;
  corDERROTA.a -= 50 * t;
}

// Keeps the best result won so far: a replay with fewer stars does not lower it.
void fase::storeResult() {
  int value = 0;
  if (state::player::pontuacao == 1) value = keys::kWonOneStar;
  if (state::player::pontuacao == 2) value = keys::kWonOneStar + 1;
  if (state::player::pontuacao == 3) value = keys::kWonThreeStars;
  if (value == 0) return;
  if (eng::settings().getInt(FASE) < value) {
    eng::settings().setInt(FASE, value);
    // Written now, not with the next flush: a crash right after a win keeps the win.
    eng::settings().flush();
  }
}

void fase::update() {
  const float t = eng::deltaTime();

  // 1. Paint cover, loading picture, banners and warning with last frame's colours.
  if (aviso_boto) paint(aviso_boto, cor_aviso_boto);
  if (texto_aviso_boto) paint(texto_aviso_boto, cor_aviso_boto2);
  paint(imagem, cor);
  if (!state::fase::atvVITORIA_FINAL) paint(loading, cor);
  paint(vitoria, corVITORIA);
  paint(derrota, corDERROTA);

  // 2. Counter, in the stored character's colour and words.
  const eng::Color* corTEXTO[] = {&corTEXTO1, &corTEXTO2, &corTEXTO3, &corTEXTO4};
  for (int n = 1; n <= 4; ++n) {
    if (personagem() != n) continue;
    paint(texto, *corTEXTO[n - 1]);
    if (auto* x = texto.get()) {
      // Formatted only when the count changes, and written into the text only when the text
      // differs: a level frame formats nothing and allocates nothing.
      Counter& c = counter_;
      if (c.text.empty() || c.character != n || c.mangas != state::player::mangas || c.objetivo != objetivo) {
        char count[64];
        std::snprintf(count, sizeof count, "%s%d / %d", itemPrefix(n), state::player::mangas, objetivo);
        c = {n, state::player::mangas, objetivo, count};
      }
      if (x->text != c.text) x->text = c.text;
    }
  }

  // 3. Life icon, result buttons and control graphics.
  paint(vida, corVIDA);
  paint(imagemBOTAO, corBOTOES);
  paint(imagemBOTAO2, corBOTOES);
  for (size_t i = 0; i < 4 && i < botoes_de_controle.size(); ++i) paint(botoes_de_controle[i], corVIDA);

  // 4. Opening, behind the start gate: cover away, controls in, music up.
  if (state::fase::started() && !state::fase::atv2 && !state::instaciar_ulmacobra::zerou) {
    if (cor.a > 0) cor.a -= 2 * t;
    if (corVIDA.a < kControlsAlpha) corVIDA.a += 0.5f * t;
    if (auto* m = musica.get())
      if (m->volume() < 1 && !state::fase::atvDERROTA && !state::fase::atvVITORIA &&
          eng::settings().getInt(keys::musica) == keys::kOn && !state::fase::des_musica)
        m->setVolume(m->volume() + t);
  }

  // 5. Music switched off.
  if (eng::settings().getInt(keys::musica) == keys::kOff)
    if (auto* m = musica.get()) m->setVolume(0);

  // 6. Never reset: the gate holds back only the first level of a program run.
  state::fase::tempo += t;

  // 7. Life icon.
  if (auto* v = vida.get()) {
    if (state::player::vida == 3) v->texture = vida3;
    if (state::player::vida == 2) v->texture = vida2;
    if (state::player::vida == 1) v->texture = vida1;
  }

  // 8. Ordinary win, held every frame while the target is reached.
  if (state::player::mangas >= objetivo && !fase_final) {
    addVolume(musica, -2 * t);
    eng::setTimeScale(kSlowMotion);
    setActive(cam1, false);
    setActive(cam2, true);
    if (!state::fase::atv2) {
      corVITORIA.a += 4 * t;
      fadeCounterAndLives(5);
    }
    tempoVITORIA += t;
    state::fase::atvVITORIA = true;
    storeResult();
  }

  // 9. Final win: the last level starts the finale, a chase level loads its ending. Either is
  // a win of this level, stored like any other so that the level select shows it won and the
  // levels that depend on it open.
  if (state::player::mangas >= objetivo && fase_final) {
    if (ultima_fase)
      state::instanciarPLANO::atv_final = true;
    else
      state::fase::atvVITORIA_FINAL = true;
    storeResult();
  }

  // 10. Chase level won: cover closes, then the character's ending loads.
  if (state::fase::atvVITORIA_FINAL) {
    addVolume(musica, -3 * t);
    eng::setTimeScale(kSlowMotion);
    cor.a += 5 * t;
    fadeCounterAndLives(5);
    tempo_final += t;
    if (tempo_final > kFinalWinDelay) {
      std::string ending = catalogue::familyMember(num_fase1 ? "final3" : "final5", personagem());
      if (!ending.empty()) eng::loadScene(ending);
    }
  }

  // 11. Finale of the last level: the chase director raises the warning and ends the game.
  if (state::instanciarPLANO::atv_final) {
    fadeCounterAndLives(5);
    if (state::fase::atv_aviso_boto) {
      if (cor_aviso_boto.a < kControlsAlpha) cor_aviso_boto.a += 2 * t;
      cor_aviso_boto2.a += 2 * t;
      int p = personagem();
      if (p >= 1 && p <= 4)
        if (auto* x = texto_aviso_boto.get()) x->text = kAviso[p - 1];
    }
    if (state::instaciar_ulmacobra::zerou) {
      addVolume(musica, -3 * t);
      cor.a += 2 * t;
    }
  }

  // 12. Loss.
  if (state::fase::atvDERROTA) {
    eng::setTimeScale(kSlowMotion);
    setActive(cam1, false);
    setActive(cam2, true);
    setActive(deveu, true);
    if (!state::fase::atv2) {
      corDERROTA.a += 4 * t;
      fadeCounterAndLives(5);
    }
  }

  // 13. Stars as earned; the buttons fade in once the last earned star is out (fades add up).
  if (tempoVITORIA > 0.4f) setActive(estrela1, true);
  if (tempoVITORIA > 0.5f && state::player::pontuacao <= 1 && !state::fase::atv2) corBOTOES.a += 5 * t;
  if (tempoVITORIA > 0.6f && state::player::pontuacao >= 2) setActive(estrela2, true);
  if (tempoVITORIA > 0.7f && state::player::pontuacao <= 2 && !state::fase::atv2) corBOTOES.a += 5 * t;
  if (tempoVITORIA > 0.8f && state::player::pontuacao >= 3) setActive(estrela3, true);
  if (tempoVITORIA > 1.0f && state::player::pontuacao == 3 && !state::fase::atv2) corBOTOES.a += 5 * t;

  // 14. Buttons after a loss.
  if (state::fase::atvDERROTA && !state::fase::atv2) corBOTOES.a += 5 * t;

  // 15. Leaving by continue, with an advert asked for every frame.
  if (state::fase::atv) {
    leave(tempo3);
    setActive(deveu, false);
    ads::InterstitialAdvert::manager().ads();
  }

  // 16.
  if (tempo3 > kLeaveTime) eng::loadScene("selectFASE");

  // 17. The run stopped: music out.
  if (state::fase::des_musica) addVolume(musica, -t);

  // 18. Leaving by restart.
  if (state::fase::atv2) {
    leave(tempo2);
    ads::InterstitialAdvert::manager().ads();
  }

  // 19. Reload this level for the current character.
  if (tempo2 > kLeaveTime) {
    const std::string* scene[] = {&fase_negao, &fase_doida, &fase_biba, &fase_malaco};
    int p = personagem();
    if (p >= 1 && p <= 4) eng::loadScene(*scene[p - 1]);
  }
}

void fase::acceptResult(bool& pressed) {
  if ((!state::fase::atvDERROTA && !state::fase::atvVITORIA) || pressed) return;
  corBOTOES.a = 1;
  cor.a = 0;
  if (state::fase::atvVITORIA) corVITORIA.a = 1;
  if (state::fase::atvDERROTA) corDERROTA.a = 1;
  pressed = true;
  if (eng::settings().getInt(keys::som) == keys::kOn)
    if (auto* c = click.get()) c->play();
}

void fase::reiniciarATV() { acceptResult(state::fase::atv2); }

void fase::continuarATV() { acceptResult(state::fase::atv); }

}  // namespace runner
