#pragma once
// The level select screen: undoes the character select's slow motion, fades the loading
// pictures out and the music in, and on back fades out again and returns to the character
// select. A chosen level's button leaves through the same fade and loads the level itself.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class cameraSELECTfase : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<cameraSELECTfase>& d);

  void start() override;
  void update() override;
  void voltarATV();

  eng::Color cor;  // loading pictures
  eng::Handle<eng::Graphic> carregando;
  eng::Handle<eng::Graphic> loading;
  float tempo = 0;  // counts up, and down while the screen is leaving
  // The screen is leaving: the shared state::cameraSELECTfase::atv, which level buttons set too.
  eng::Handle<eng::Button> voltar;
  bool atvVOLTAR = false;  // the leave was caused by back
  eng::Handle<eng::AudioSource> click;
  eng::Handle<eng::AudioSource> musica;
};

}  // namespace frontend
