#pragma once
// A high obstacle across a lane: slide under it or it costs a life; jumping into it stops the run.

#include "platform/core/behaviour.hpp"

namespace track {

class obstaculoALTO : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<obstaculoALTO>& d);
  void update() override;

  float distancia = 0;  // to the runner, as measured in the latest frame
  bool atv = true;      // armed until the runner first comes within reach
};

}  // namespace track
