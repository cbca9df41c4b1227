#include "track/obstaculoBAIXO.hpp"

#include <glm/geometric.hpp>

#include "state/state.hpp"

namespace track {

namespace sp = state::player;

namespace {
constexpr float kReaction = 0.6f;  // seconds of the runner's "danoBAIXO" reaction
}  // namespace

void obstaculoBAIXO::describe(eng::ClassDef<obstaculoBAIXO>& d) { d.field("atv", &obstaculoBAIXO::atv); }

void obstaculoBAIXO::update() {
  distancia = glm::distance(object().position(), sp::posicao_player);
  if (distancia < state::obstaculoBAIXO::kReach && atv) {
    // Not in the first half second of a jump: the runner trips over it.
    if (sp::tempo_animacao > sp::kJumpWindow) {
      sp::tempo_animacao_danoBAIXO = kReaction;
      // A won level keeps its lives and stars.
      if (!state::fase::atvVITORIA) {
        sp::vida -= 1;
        if (sp::obstaculo) {
          sp::pontuacao -= 1;
          sp::obstaculo = false;
        }
      }
    }
    // Sliding into it: the run stops.
    if (sp::tempo_animacao_derrapando < sp::kSlideWindow) {
      sp::parede = true;
      sp::vida = 1;
    }
    atv = false;
  }
}

}  // namespace track
