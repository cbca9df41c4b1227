#include "track/gravidade.hpp"

#include "platform/core/engine.hpp"

namespace track {

void gravidade::describe(eng::ClassDef<gravidade>& d) {
  d.field("delay", &gravidade::delay).field("peso", &gravidade::peso);
}

void gravidade::start() {
  rb = object().get<eng::RigidBody>();
  if (rb) rb->isKinematic = true;
}

void gravidade::update() {
  float dt = eng::deltaTime();
  tempo += dt;
  if (tempo > delay && rb) {
    rb->isKinematic = false;
    // Proportional to the frame delta; the physics applies it over its next step.
    rb->addForce({0, -peso * dt, 0});
  }
}

}  // namespace track
