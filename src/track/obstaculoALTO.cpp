#include "track/obstaculoALTO.hpp"

#include <glm/geometric.hpp>

#include "state/state.hpp"

namespace track {

namespace sp = state::player;

namespace {
constexpr float kReaction = 0.6f;  // seconds of the runner's "danoALTO" reaction
}  // namespace

void obstaculoALTO::describe(eng::ClassDef<obstaculoALTO>& d) { d.field("atv", &obstaculoALTO::atv); }

void obstaculoALTO::update() {
  distancia = glm::distance(object().position(), sp::posicao_player);
  if (distancia < state::obstaculoALTO::kReach && atv) {
    // Not sliding: the runner runs into it.
    if (sp::tempo_animacao_derrapando > sp::kSlideWindow) {
      sp::tempo_animacao_danoALTO = kReaction;
      // A won level keeps its lives and stars.
      if (!state::fase::atvVITORIA) {
        sp::vida -= 1;
        if (sp::obstaculo) {
          sp::pontuacao -= 1;
          sp::obstaculo = false;
        }
      }
    }
    // Jumping into it: the run stops.
    if (sp::tempo_animacao < sp::kJumpWindow) {
      sp::parede = true;
      sp::vida = 1;
    }
    atv = false;
  }
}

}  // namespace track
