#pragma once
// A boat that waits 3 seconds and then sails slowly forward.

#include "platform/core/behaviour.hpp"

namespace track {

class barco_nav : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<barco_nav>& d);
  void update() override;

  float tempo = 0;
};

}  // namespace track
