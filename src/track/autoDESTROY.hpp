#pragma once
// Clears away a copy more than 23 units from the runner, once it has existed for 5 seconds of
// open play and only while the run goes on.

#include "platform/core/behaviour.hpp"

namespace track {

class autoDESTROY : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<autoDESTROY>& d);
  void update() override;

  float tempo = 0;      // seconds of open play
  float distancia = 0;  // to the runner, as measured in the latest frame
};

}  // namespace track
