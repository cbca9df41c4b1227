#pragma once
// A storm light, moon variant: rests at 0.8f, flashes at 3.

#include "scenery/StormLight.hpp"

namespace scenery {

class lua : public StormLight {
 public:
  lua() : StormLight(0.8f) {}
};

}  // namespace scenery
