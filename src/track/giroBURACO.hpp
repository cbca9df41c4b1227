#pragma once
// A hole's prop spinning about its own z axis, always.

#include "platform/core/behaviour.hpp"
#include "platform/core/physics.hpp"

namespace track {

class giroBURACO : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<giroBURACO>& d);
  void update() override;

  eng::Handle<eng::BoxCollider> colisao;  // given by the scene, not used by the spin
  float vel = 0;                          // degrees per second
};

}  // namespace track
