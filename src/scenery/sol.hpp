#pragma once
// A storm light, sun variant: rests at 1.2f, flashes at 3.

#include "scenery/StormLight.hpp"

namespace scenery {

class sol : public StormLight {
 public:
  sol() : StormLight(1.2f) {}
};

}  // namespace scenery
