#pragma once
// Spins about its own up axis, always.

#include "platform/core/behaviour.hpp"

namespace track {

class giro : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<giro>& d);
  void update() override;

  float giroo = 0;  // degrees per second
};

}  // namespace track
