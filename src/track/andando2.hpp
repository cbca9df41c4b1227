#pragma once
// Walks forward with the street; stops for good when the run stops.

#include "platform/core/behaviour.hpp"

namespace track {

class andando2 : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<andando2>& d);
  void update() override;
};

}  // namespace track
