#pragma once
// A roadside açaí sign (the game's "placaAÇAÍ"): jumping at it grabs it, gives back a lost life
// and sends it spinning up into the sky.

#include "platform/core/behaviour.hpp"

namespace track {

class placaACAI : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<placaACAI>& d);
  void update() override;

  float distancia = 0;  // from pivo to the runner, as measured in the latest frame
  bool atv = true;      // not grabbed yet
  float tempo = 0;      // seconds since the grab
  bool dir = false;     // spin direction when flying off: set turns positively about up
  eng::Handle<eng::Object> pivo;
  eng::Prefab obj;  // the reward effect
};

}  // namespace track
