/*
 * Scales vel by the frame time behind the start gate alone; neither parede nor pausa stops it.
 */
#include "track/andando4.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

void andando4::describe(eng::ClassDef<andando4>& d) { d.field("vel", &andando4::vel); }

void andando4::update() {
  if (state::fase::started()) object().translate({0, 0, vel * eng::deltaTime()});
}

}  // namespace track
