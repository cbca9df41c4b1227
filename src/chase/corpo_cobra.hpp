#pragma once
// The snake body of a chase level: an endless attack cycle of closing in on the strike
// position, warning of a lane, sending a striking snake down the track and falling back; when
// the run stops it halts where it is and swallows.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace chase {

class corpo_cobra : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<corpo_cobra>& d);

  void start() override;
  void update() override;

  eng::Handle<eng::Animation> anim;   // the body's own, taken before the first frame
  eng::Handle<eng::Animation> anim2;  // frozen early in the swallow
  float tempo = 0;                    // how long the swallow has run
  float tempo2 = 0;                   // clock of the current attack cycle
  eng::Handle<eng::Object> pos_2;     // the strike position; its world z is what the body closes in to
  eng::Prefab cobra1, cobra2, cobra3;
  eng::Prefab ind_cobra1, ind_cobra2, ind_cobra3;
  bool atv_inst = true;  // the next warning or striking snake may be made
  int sorteio = 0;       // this cycle's variant, 1..3
  float intervalo = 0;   // calm at the start of each cycle
  float pos_inicial = 0;
  bool fase_final2 = true;  // the attack cycle runs

 private:
  // One frame's step toward a world depth: forward if short of it, then back if past it.
  void stepToward(float z);
  const eng::Prefab& warning() const;
  const eng::Prefab& striker() const;
};

}  // namespace chase
