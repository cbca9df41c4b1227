#pragma once
// The game's pause screen, over a level or a screen that runs on its own clock: P or Escape
// (or the level's pause button) stops the game on it; CONTINUAR, or P or Escape again, goes
// on; in a level REINICIAR starts the level over and MENU goes to the level select; the
// sound and music switches work as the main menu's. While paused the engine runs this
// object's tree alone: nothing else moves, and taps reach only the screen.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class pausa : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<pausa>& d);

  void start() override;
  void update() override;
  void pausarATV();
  void continuarATV();
  void reiniciarATV();
  void menuATV();
  void clicSOM();
  void clicMUSICA();

  eng::Handle<eng::Object> tela;        // the screen, a child of this object, shown while paused
  eng::Handle<eng::Button> botaoPAUSA;  // the level's pause button, outside the screen; optional
  eng::Handle<eng::Button> continuar;
  eng::Handle<eng::Button> reiniciar;  // a level's: optional
  eng::Handle<eng::Button> menu;       // a level's: optional
  eng::Handle<eng::Button> som;
  eng::Handle<eng::Button> musica;
  eng::Handle<eng::RawImage> imgSOM;
  std::vector<eng::Texture> texturasSOM;  // 0 "off", 1 "on"
  eng::Handle<eng::RawImage> imgMUSICA;
  std::vector<eng::Texture> texturasMUSICA;  // 0 "off", 1 "on"
  // The scene's music: switched off on the screen, it falls silent at once. Optional.
  eng::Handle<eng::AudioSource> trilha;

 private:
  void pause(bool on);
  bool pausado = false;
  eng::Handle<eng::AudioSource> click;  // the audio source on this object
};

}  // namespace frontend
