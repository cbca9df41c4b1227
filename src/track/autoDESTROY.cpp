#include "track/autoDESTROY.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kAge = 5.0f;      // seconds of open play before it may go
constexpr float kBehind = 23.0f;  // units from the runner
}  // namespace

void autoDESTROY::describe(eng::ClassDef<autoDESTROY>& d) { d.field("tempo", &autoDESTROY::tempo); }

void autoDESTROY::update() {
  distancia = glm::distance(object().position(), state::player::posicao_player);
  if (state::fase::started()) tempo += eng::deltaTime();
  // After the run stops nothing is cleared, so the scene of the crash stays whole.
  if (tempo > kAge && !state::player::parede && distancia > kBehind) eng::destroy(&object());
}

}  // namespace track
