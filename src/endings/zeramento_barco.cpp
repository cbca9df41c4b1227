#include "endings/zeramento_barco.hpp"

#include "endings/common.hpp"

namespace endings {

namespace {
// The longest of the four: ten seconds held between the reveal and the cover.
constexpr Timeline kTimeline{15, 2, 25, 27, true};
}  // namespace

void zeramento_barco::describe(eng::ClassDef<zeramento_barco>& d) {
  d.field("tempo", &zeramento_barco::tempo)
      .field("musica", &zeramento_barco::musica)
      .required()
      .field("cor", &zeramento_barco::cor)
      .field("carregando", &zeramento_barco::carregando)
      .required();
}

void zeramento_barco::start() { setVolume(musica, 0); }

void zeramento_barco::update() {
  // The loading picture with last frame's colour, and the scene's clock.
  paint(carregando, cor);
  tempo += eng::deltaTime();
  // No action of its own: the shared timeline only (reveal, cover, the showcase, mute).
  runTimeline(kTimeline, tempo, cor, musica, "final7");
}

}  // namespace endings
