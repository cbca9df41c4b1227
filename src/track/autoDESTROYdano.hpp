#pragma once
// Removes its object 2 seconds after it came to be, whatever the run does.

#include "platform/core/behaviour.hpp"

namespace track {

class autoDESTROYdano : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<autoDESTROYdano>& d);
  void update() override;

  float tempo = 0;
};

}  // namespace track
