#pragma once
// Moves forward at its own speed, always.

#include "platform/core/behaviour.hpp"

namespace track {

class deslocar : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<deslocar>& d);
  void update() override;

  float vel = 3.5f;  // units per second
};

}  // namespace track
