/*
 * Captures the height once at start, then restores it every update.
 */
#include "scenery/fixaposicao_y.hpp"

namespace scenery {

void fixaposicao_y::describe(eng::ClassDef<fixaposicao_y>&) {}

void fixaposicao_y::start() { pos = object().position().y; }

void fixaposicao_y::update() {
  glm::vec3 p = object().position();
  // x and z pass through, so horizontal movement survives.
  object().setPosition({p.x, pos, p.z});
}

}  // namespace scenery
