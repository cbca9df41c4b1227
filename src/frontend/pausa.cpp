#include "frontend/pausa.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/keys.hpp"

namespace frontend {

void pausa::describe(eng::ClassDef<pausa>& d) {
  d.field("tela", &pausa::tela)
      .required()
      .field("botaoPAUSA", &pausa::botaoPAUSA)
      .field("continuar", &pausa::continuar)
      .required()
      .field("reiniciar", &pausa::reiniciar)
      .field("menu", &pausa::menu)
      .field("som", &pausa::som)
      .required()
      .field("musica", &pausa::musica)
      .required()
      .field("imgSOM", &pausa::imgSOM)
      .required()
      .field("texturasSOM", &pausa::texturasSOM)
      .atLeast(2)
      .field("imgMUSICA", &pausa::imgMUSICA)
      .required()
      .field("texturasMUSICA", &pausa::texturasMUSICA)
      .atLeast(2)
      .field("trilha", &pausa::trilha);
}

void pausa::start() {
  click = object().get<eng::AudioSource>();
  if (auto* b = botaoPAUSA.get()) b->addListener(this, &pausa::pausarATV);
  if (auto* b = continuar.get()) b->addListener(this, &pausa::continuarATV);
  if (auto* b = reiniciar.get()) b->addListener(this, &pausa::reiniciarATV);
  if (auto* b = menu.get()) b->addListener(this, &pausa::menuATV);
  if (auto* b = som.get()) b->addListener(this, &pausa::clicSOM);
  if (auto* b = musica.get()) b->addListener(this, &pausa::clicMUSICA);
  pausado = false;
  if (eng::Object* t = tela.get()) t->setActive(false);
}

void pausa::update() {
  // The keyboard's pause, both ways.
  if (eng::keyDown("p") || eng::keyDown("escape")) pause(!pausado);
  showSwitch(eng::settings().getInt(keys::som), imgSOM, texturasSOM);
  showSwitch(eng::settings().getInt(keys::musica), imgMUSICA, texturasMUSICA);
  // Nothing else runs while paused, the scene's own muting included.
  if (pausado && musicSwitchedOff()) setVolume(trilha, 0);
}

// The engine pauses from the next frame on, so the frame that asks ends as any other.
void pausa::pause(bool on) {
  pausado = on;
  if (eng::Object* t = tela.get()) t->setActive(on);
  if (on)
    eng::pauseGame(object());
  else
    eng::resumeGame();
}

void pausa::pausarATV() {
  if (pausado) return;
  playClick(click);
  pause(true);
}

void pausa::continuarATV() {
  if (!pausado) return;
  playClick(click);
  pause(false);
}

// The level again from its start, with no result and no advert: the pause is the player's
// own way out. The scene load ends the pause.
void pausa::reiniciarATV() {
  if (!pausado) return;
  playClick(click);
  eng::loadScene(eng::sceneName());
}

void pausa::menuATV() {
  if (!pausado) return;
  playClick(click);
  eng::loadScene("selectFASE");
}

// As on the main menu: the click follows the stored value before the change.
void pausa::clicSOM() {
  playClick(click);
  eng::settings().setInt(keys::som, toggled(eng::settings().getInt(keys::som)));
}

void pausa::clicMUSICA() {
  playClick(click);
  eng::settings().setInt(keys::musica, toggled(eng::settings().getInt(keys::musica)));
}

}  // namespace frontend
