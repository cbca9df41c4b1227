#pragma once
// Cutscene director of the character's leap: the character runs, jumps while the snake shows,
// dives and bursts, each with its sound, then the character's final4 scene loads.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class personagem_final : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<personagem_final>& d);

  void start() override;
  void update() override;

  float tempo = 0;  // scene clock
  eng::Handle<eng::Animation> anim;
  eng::Handle<eng::Object> cobra;  // shown with the jump
  eng::Handle<eng::AudioSource> musica;
  eng::Color cor;  // of the loading picture
  eng::Handle<eng::Graphic> carregando;
  eng::Prefab som_estouro;
  bool atv_som = true;  // the jump sound is still to come
  eng::Prefab mergulhando;
  bool atv_som2 = true;  // the diving sound is still to come
  eng::Prefab pulo;
  bool atv_som3 = true;  // the burst is still to come
};

}  // namespace endings
