#pragma once
// The level controller: counter, lives and opening cover; the win with its stars and stored
// result, the loss, the final wins and the finale; leaving by continue or restart.

#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace runner {

class fase : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<fase>& d);

  void start() override;
  void update() override;
  // Result buttons, bound by the controller itself; they act once, and only after a result.
  void reiniciarATV();
  void continuarATV();

  std::string FASE;  // the level's name and its stored-progress key
  eng::Handle<eng::Graphic> imagem;
  eng::Handle<eng::Graphic> loading;
  eng::Color cor;
  eng::Handle<eng::Text> texto;
  int objetivo = 0;
  eng::Handle<eng::Object> cam1;
  eng::Handle<eng::Object> cam2;
  eng::Color corVITORIA;
  eng::Color corDERROTA;
  eng::Color corTEXTO1, corTEXTO2, corTEXTO3, corTEXTO4;
  eng::Color corVIDA;
  eng::Handle<eng::Graphic> vitoria;
  eng::Handle<eng::Graphic> derrota;
  float tempoVITORIA = 0;
  eng::Handle<eng::Object> estrela1, estrela2, estrela3;
  eng::Color corBOTOES;
  eng::Handle<eng::Button> botaoREINICIAR;
  eng::Handle<eng::Button> botaoCONTINUAR;
  eng::Handle<eng::Graphic> imagemBOTAO, imagemBOTAO2;
  float tempo2 = 0;  // since restart was accepted
  float tempo3 = 0;  // since continue was accepted
  eng::Handle<eng::Object> deveu;
  eng::Handle<eng::RawImage> vida;
  eng::Texture vida1, vida2, vida3;
  std::vector<eng::Handle<eng::Graphic>> botoes_de_controle;
  eng::Handle<eng::AudioSource> click;
  eng::Handle<eng::AudioSource> musica;
  bool fase_final = false;
  bool num_fase1 = false;
  std::string fase_negao, fase_doida, fase_biba, fase_malaco;
  float tempo_final = 0;
  bool ultima_fase = false;
  eng::Color cor_aviso_boto;
  eng::Color cor_aviso_boto2;
  eng::Handle<eng::Graphic> aviso_boto;     // may be absent
  eng::Handle<eng::Text> texto_aviso_boto;  // may be absent outside the last level

 private:
  // A frame of the level, phase by phase, in this order.
  void paintOverlays();
  void showCounter();
  void openLevel(float t);
  void win(float t);
  void winChase(float t);
  void playFinale(float t);
  void lose(float t);
  void showStars(float t);
  void leaveWhenAsked(float t);

  void fadeCounterAndLives(float rate);
  void leave(float& clock);
  void storeResult();
  // Shared by both result buttons: accepts the press once a result is showing.
  void acceptResult(bool& pressed);
  // The counter's words as last formatted, and what they were formatted from.
  struct Counter {
    int character = 0, mangas = 0, objetivo = 0;
    std::string text;
  };
  Counter counter_;
};

}  // namespace runner
