/*
 * Steps forward at a fixed speed; unlike andando it does not test pausa, so the chase pause leaves
 * it moving.
 */
#include "track/andando2.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kSpeed = 3.5f;
}

void andando2::describe(eng::ClassDef<andando2>&) {}

void andando2::update() {
  if (state::fase::started() && !state::player::parede) object().translate({0, 0, kSpeed * eng::deltaTime()});
}

}  // namespace track
