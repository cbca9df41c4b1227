#pragma once
// Walks forward with the street; stops for good when the run stops, and for the chase pause.

#include "platform/core/behaviour.hpp"

namespace track {

class andando : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<andando>& d);
  void start() override;
  void update() override;
};

}  // namespace track
