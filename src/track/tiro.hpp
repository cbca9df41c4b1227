#pragma once
// A timed shooter: fires a copy of its template at its own place once per cycle of limit + 1
// seconds, the first shot when the clock, starting at temp_inicial, passes limit.

#include "platform/core/behaviour.hpp"

namespace track {

class tiro : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<tiro>& d);
  void start() override;
  void update() override;

  float limit = 0;         // clock value at which the shot is fired
  float temp_inicial = 0;  // the clock's starting value: the phase of the first shot
  eng::Prefab objeto;

 private:
  float tempo = 0;
  bool atv = false;  // a shot is armed
};

}  // namespace track
