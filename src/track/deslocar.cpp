/*
 * Moves by vel times the frame time with no gate; a negative vel reverses it.
 */
#include "track/deslocar.hpp"

#include "platform/core/engine.hpp"

namespace track {

void deslocar::describe(eng::ClassDef<deslocar>& d) { d.field("vel", &deslocar::vel); }

void deslocar::update() { object().translate({0, 0, vel * eng::deltaTime()}); }

}  // namespace track
