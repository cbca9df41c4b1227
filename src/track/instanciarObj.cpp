#include "track/instanciarObj.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

void instanciarObj::describe(eng::ClassDef<instanciarObj>& d) {
  d.field("tempo", &instanciarObj::tempo).field("obstaculo", &instanciarObj::obstaculo);
}

// The first interval is 1 to 5 seconds.
void instanciarObj::start() { aleatorio = eng::randomRange(eng::Draw::Droppers, 1, 6); }

void instanciarObj::update() {
  tempo += eng::deltaTime();
  // While the run is stopped nothing drops, and the clock runs on.
  if (tempo > static_cast<float>(aleatorio) && !state::player::parede) {
    eng::instantiate(obstaculo, object().position(), object().rotation());
    tempo = 0;
    // Every later interval is 1 to 6 seconds.
    aleatorio = eng::randomRange(eng::Draw::Droppers, 1, 7);
  }
}

}  // namespace track
