#include "scenery/receber_localizacao.hpp"

#include "state/state.hpp"

namespace scenery {

void receber_localizacao::describe(eng::ClassDef<receber_localizacao>& d) {
  d.field("pivo", &receber_localizacao::pivo).required();
}

// A new scene follows again, whatever the last one left behind.
void receber_localizacao::start() { state::player::parede = false; }

void receber_localizacao::update() {
  if (!state::player::parede && pivo) object().setPosition(pivo->position());
}

}  // namespace scenery
