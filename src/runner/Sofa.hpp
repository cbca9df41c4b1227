#pragma once
// A sofa on the street: throws a runner who reaches it on the ground high into the air.

#include "platform/core/behaviour.hpp"

namespace runner {

class Sofa : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<Sofa>& d);
  void start() override;
  void update() override;

  float distancia = 20.0f;  // to the runner, as measured in the latest frame
};

}  // namespace runner
