/*
 * Rolls by vel times the frame time without reading the run state, so it keeps turning after a
 * crash.
 */
#include "track/giroBURACO.hpp"

#include "platform/core/engine.hpp"

namespace track {

void giroBURACO::describe(eng::ClassDef<giroBURACO>& d) {
  d.field("colisao", &giroBURACO::colisao).field("vel", &giroBURACO::vel);
}

void giroBURACO::update() { object().rotate({0, 0, vel * eng::deltaTime()}); }

}  // namespace track
