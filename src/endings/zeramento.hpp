#pragma once
// The closing screen: the character's figure, a full-screen picture faded away and back, four
// captions one after another while the music rises, then back to the opening logo "slogan".

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class zeramento : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<zeramento>& d);

  void start() override;
  void update() override;

  std::vector<eng::Handle<eng::Object>> personagens;  // figures 0 and 1 are chosen between
  std::vector<eng::Handle<eng::Object>> textos;       // the four captions
  eng::Color cor;                                     // of imagem
  eng::Handle<eng::Graphic> imagem;
  float tempo = 0;  // scene clock
  eng::Handle<eng::AudioSource> musica;
};

}  // namespace endings
