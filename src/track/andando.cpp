#include "track/andando.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kSpeed = state::player::kRunSpeed;
}

void andando::describe(eng::ClassDef<andando>&) {}

// Every level starts unpaused: this is the one place the chase pause is lifted.
void andando::start() { state::instaciar_ulmacobra::pausa = false; }

void andando::update() {
  if (state::fase::started() && !state::player::parede && !state::instaciar_ulmacobra::pausa)
    object().translate({0, 0, kSpeed * eng::deltaTime()});
}

}  // namespace track
