#pragma once
// A lamp cycling through the hues: red, magenta, blue, cyan, green, yellow and back to red.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace scenery {

class luz_som : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<luz_som>& d);
  void update() override;

  eng::Handle<eng::MeshRenderer> luz;  // whose material colour is driven
  float velocidade = 0;                // colour change per second of each channel
  eng::Color cor;                      // the current colour; the scene gives the first
};

}  // namespace scenery
