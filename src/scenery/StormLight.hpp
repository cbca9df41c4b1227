#pragma once
// What the two storm lights share: after a wait of 4 to 10 seconds a light gives three flashes
// during the last second of its interval, then waits again. They differ only in the intensity
// they rest at.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace scenery {

class StormLight : public eng::Behaviour {
 public:
  void start() override;
  void update() override;

  float tempo = 0;              // seconds left until the current flash sequence ends
  eng::Handle<eng::Light> luz;  // the light on its own object

 protected:
  explicit StormLight(float rest) : rest_(rest) {}

 private:
  float rest_;
};

}  // namespace scenery
