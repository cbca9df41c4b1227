#pragma once
// The cloud recycler: puts three drifting clouds back at their start positions on three long
// cycles.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace track {

class inst_nuvem : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<inst_nuvem>& d);
  void update() override;

  std::vector<eng::Handle<eng::Object>> nuvens;  // elements 1, 2 and 3 are the clouds
  float tempo1 = 0;
  float tempo2 = 0;
  float tempo3 = 0;
};

}  // namespace track
