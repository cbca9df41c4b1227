/*
 * Binds one scene-data field to a handle.
 */
#include "frontend/canvas.hpp"

namespace frontend {

// Lacks required(), so the field is optional.
void canvas::describe(eng::ClassDef<canvas>& d) { d.field("lol", &canvas::lol); }

}  // namespace frontend
