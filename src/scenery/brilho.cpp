/*
 * Looks the camera up once, then re-aims the object every update.
 */
#include "scenery/brilho.hpp"

#include "platform/core/engine.hpp"

namespace scenery {

void brilho::describe(eng::ClassDef<brilho>&) {}

void brilho::start() { foco = eng::find("Main Camera"); }

void brilho::update() {
  // With no camera found, the rotation stays as it was.
  if (foco) object().lookAt(foco->position(), {0, 1, 0});
}

}  // namespace scenery
