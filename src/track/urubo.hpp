#pragma once
// A vulture by the street: it flies off when the runner comes near. Its clips "parado" and
// "voando" are played on the Animation of its own object (or, failing that, of its first
// descendant that has one).

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace track {

class urubo : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<urubo>& d);
  void start() override;
  void update() override;

  float distancia = 20;  // to the runner, as measured in the latest frame
  bool atv = false;      // flying
  float tempo = 0;       // seconds in flight
  bool atv2 = false;     // may take off: set in the first frame it does not

 private:
  eng::Handle<eng::Animation> anim_;
};

}  // namespace track
