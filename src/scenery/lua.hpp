#pragma once
// A storm light (moon variant): after a wait of 4 to 10 seconds it gives four flashes, then waits
// again.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace scenery {

class lua : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<lua>& d);
  void start() override;
  void update() override;

  float tempo = 0;              // seconds left until the current flash sequence ends
  eng::Handle<eng::Light> luz;  // the light on its own object
};

}  // namespace scenery
