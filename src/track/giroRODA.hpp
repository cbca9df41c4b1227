#pragma once
// A wheel spinning about its own z axis while the run goes on; with atv, it then falls as a
// solid body.

#include "platform/core/behaviour.hpp"
#include "platform/core/physics.hpp"

namespace track {

class giroRODA : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<giroRODA>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::BoxCollider> colisao;
  eng::Handle<eng::RigidBody> rb;
  bool atv = false;  // the wheel drops when the run stops
};

}  // namespace track
