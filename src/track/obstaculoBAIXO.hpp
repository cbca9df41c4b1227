#pragma once
// A low obstacle across a lane: jump over it or it costs a life; sliding into it stops the run.

#include "platform/core/behaviour.hpp"

namespace track {

class obstaculoBAIXO : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<obstaculoBAIXO>& d);
  void update() override;

  float distancia = 0;  // to the runner, as measured in the latest frame
  bool atv = true;      // armed until the runner first comes within reach
};

}  // namespace track
