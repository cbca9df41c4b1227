/*
 * Turns by giroo times the frame time: at 90, half a second adds 45 degrees.
 */
#include "track/giro.hpp"

#include "platform/core/engine.hpp"

namespace track {

void giro::describe(eng::ClassDef<giro>& d) { d.field("giroo", &giro::giroo); }

void giro::update() { object().rotate({0, giroo * eng::deltaTime(), 0}); }

}  // namespace track
