#pragma once
// The runner's dust trail: emits while the runner is on the ground.

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"

namespace track {

class rastro : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<rastro>& d);
  void start() override;
  void update() override;

  eng::Handle<eng::ParticleEmitter> lol;
};

}  // namespace track
