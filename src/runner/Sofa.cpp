#include "runner/Sofa.hpp"

#include <glm/geometric.hpp>

#include "state/state.hpp"

namespace runner {

namespace {
}

// Where sofas stand is scene data; nothing else is set by it.
void Sofa::describe(eng::ClassDef<Sofa>&) {}

void Sofa::start() { distancia = 20.0f; }

void Sofa::update() {
  distancia = glm::distance(object().position(), state::player::posicao_player);
  if (distancia < state::Sofa::kReach) {
    // No slide survives this close to a sofa.
    state::player::tempo_animacao_derrapando = 1.0f;
    // Disarm the reaction sound: the launch has a sound of its own.
    state::player::atv_dano = false;
    // The airborne flag is the runner's copy, possibly one frame old.
    if (!state::Sofa::ar) state::player::sofa = true;
  }
}

}  // namespace runner
