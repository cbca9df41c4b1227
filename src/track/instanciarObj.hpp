#pragma once
// A timed dropper: leaves a copy of its template at its own place every 1 to 6 whole seconds.

#include "platform/core/behaviour.hpp"

namespace track {

class instanciarObj : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<instanciarObj>& d);
  void start() override;
  void update() override;

  float tempo = 0;    // seconds since the last drop
  int aleatorio = 0;  // current interval, whole seconds
  eng::Prefab obstaculo;
};

}  // namespace track
