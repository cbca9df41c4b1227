#pragma once
// The main menu (the game's "começar"): opening cover and optional slogan, menu music, the
// sound and music switches with their defaults, three external links, and start, which fades
// to the loading pictures and opens the character select.

#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace frontend {

class comecar : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<comecar>& d);

  void start() override;
  void update() override;
  void comecarATV();
  void abrirFACErulo();
  void abrirFACEkesa();
  void abrirFACEvorlen();
  void clicSOM();
  void clicMUSICA();

  // The start button, "comecar" in scene data: C++ forbids a member named as its class.
  eng::Handle<eng::Button> comecar_;
  eng::Handle<eng::Button> faceRULO;
  eng::Handle<eng::Button> faceKESA;
  eng::Handle<eng::Button> faceVORLEN;
  eng::Handle<eng::Button> som;
  eng::Handle<eng::Button> musica;
  int atvSOM = 0;     // the sound switch as shown: 2 on, 1 off
  int atvMUSICA = 0;  // the music switch as shown
  eng::Handle<eng::RawImage> imgSOM;
  std::vector<eng::Texture> texturasSOM;  // 0 "off", 1 "on"
  eng::Handle<eng::RawImage> imgMUSICA;
  std::vector<eng::Texture> texturasMUSICA;  // 0 "off", 1 "on"
  eng::Color cor;                            // loading pictures
  eng::Color cor2;                           // black cover
  eng::Color cor3;                           // slogan picture
  eng::Handle<eng::Graphic> loading;
  eng::Handle<eng::Graphic> carregando;
  eng::Handle<eng::Graphic> preto;
  eng::Handle<eng::Graphic> slogan;
  float tempo = 0;  // counts up while idle, down from 0 once start is pressed
  bool atv = false;
  eng::Handle<eng::AudioSource> click;
  eng::Handle<eng::AudioSource> SOM_musica;
  bool intro = false;
  // A link with no real page (none configured, or a placeholder) opens nothing: the credit's
  // own words show instead, on this panel, for a few seconds. Optional.
  eng::Handle<eng::Graphic> credito;
  eng::Handle<eng::Text> textoCREDITO;
  std::vector<std::string> creditos;  // for the first author, the second, the studio

 private:
  void link(const char* key, size_t credit);
  void showCredit();
  float corCREDITO = 0;  // the credit panel's alpha
  float tempoCREDITO = 0;
};

}  // namespace frontend
