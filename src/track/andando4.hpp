#pragma once
// Moves forward at its own speed once play has started, whatever the run does.

#include "platform/core/behaviour.hpp"

namespace track {

class andando4 : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<andando4>& d);
  void update() override;

  float vel = 3.5f;  // units per second
};

}  // namespace track
