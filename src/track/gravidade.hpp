#pragma once
// Holds its object still until its delay has passed, then hands it to physics and pushes it
// down every frame.

#include "platform/core/behaviour.hpp"
#include "platform/core/physics.hpp"

namespace track {

class gravidade : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<gravidade>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::RigidBody> rb;  // the body on its own object, found before the first frame
  float delay = 0;                 // seconds held still
  float peso = 0;                  // downward force per second of frame delta

 private:
  float tempo = 0;
};

}  // namespace track
