#pragma once
// The finale's chase director: brings the giant snake at the runner and freezes the world when
// it is near, turns it back, lets the river dolphin swim to its man form and change, raises the
// closing warning and the end of the game, and loads the character's ending.

#include "platform/core/behaviour.hpp"

namespace chase {

class instaciar_ulmacobra : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<instaciar_ulmacobra>& d);

  void start() override;
  void update() override;

  float tempo = 0;   // since the director began to run
  float limite = 0;  // when the giant snake comes out
  eng::Handle<eng::Object> cobra;
  eng::Handle<eng::Object> personagem;  // the runner, found by its tag before the first frame
  float distancia = 0;                  // giant snake to runner, at the start of the frame
  eng::Handle<eng::Object> boto_homem;
  eng::Handle<eng::Object> boto_peixe;
  float distancia2 = 0;    // dolphin to its man form, at the start of the frame
  bool atv_volta = false;  // the giant snake has turned back, for good
};

}  // namespace chase
