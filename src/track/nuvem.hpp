#pragma once
// A drifting cloud: slides along its own x axis; inst_nuvem brings it back.

#include "platform/core/behaviour.hpp"

namespace track {

class nuvem : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<nuvem>& d);
  void update() override;
};

}  // namespace track
