#pragma once
// The character select: arrows step through the four characters, a turntable swings to the
// chosen one, its name label fades in and stands still while the others spin away, and the
// face display shows it. Select stores the choice and opens the level select in slow motion;
// back returns to the main menu. Leaving asks for an advert while a level has been played.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class selectPERSON : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<selectPERSON>& d);

  void start() override;
  void update() override;
  void voltarATV();
  void esquerdoATV();
  void direitoATV();
  void selectATV();

  eng::Handle<eng::Button> voltar;
  eng::Handle<eng::Button> esquerdo;
  eng::Handle<eng::Button> direito;
  eng::Handle<eng::Button> select;
  int personagem = 0;  // the character shown, 1..4
  eng::Color cor;      // loading pictures
  eng::Handle<eng::Graphic> carregando;
  eng::Handle<eng::Graphic> loading;
  float tempo = 0;  // counts up, and down from 0 once select or back is pressed
  bool atv = false;
  bool atvVOLTAR = false;
  eng::Handle<eng::Text> text_negao, text_malaco, text_doida, text_biba;
  eng::Color cor_negao, cor_malaco, cor_doida, cor_biba;
  eng::Material rosto_negao, rosto_malaco, rosto_doida, rosto_biba;
  eng::Handle<eng::MeshRenderer> rosto;
  eng::Handle<eng::AudioSource> click;
  eng::Handle<eng::AudioSource> SOM_musica;
  eng::Handle<eng::Object> chao;

 private:
  void showCharacter(float t);
  // Select and back start the same fade out.
  void leave();
};

}  // namespace frontend
