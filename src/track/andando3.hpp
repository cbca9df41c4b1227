#pragma once
// Waits out its own delay, then walks forward slowly once play has started.

#include "platform/core/behaviour.hpp"

namespace track {

class andando3 : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<andando3>& d);
  void update() override;

  float tempo = 0;  // seconds still to wait
};

}  // namespace track
