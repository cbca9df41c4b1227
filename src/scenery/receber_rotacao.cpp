/*
 * Polls the shared run state every frame, turning the object to its pivot's yaw and swapping the
 * bodies once either stop flag is seen.
 */
#include "scenery/receber_rotacao.hpp"

#include "state/state.hpp"

namespace scenery {

void receber_rotacao::describe(eng::ClassDef<receber_rotacao>& d) {
  d.field("pivo", &receber_rotacao::pivo)
      .required()
      .field("corpovivo", &receber_rotacao::corpovivo)
      .field("corpomorto", &receber_rotacao::corpomorto);
}

void receber_rotacao::update() {
  // Heading only: the follower stays upright.
  if (pivo) object().setEulerAngles({0, pivo->eulerAngles().y, 0});
  // No branch swaps them back, so the dead body stays even after pausa is cleared.
  if (state::player::parede || state::instaciar_ulmacobra::pausa) {
    if (corpovivo) corpovivo->setActive(false);
    if (corpomorto) corpomorto->setActive(true);
  }
}

}  // namespace scenery
