/*
 * Advances one clock per frame and times everything by it: two objects switched on in turn, one
 * burst sound, then the shared timeline of picture, music and scene change. The picture is painted
 * before the timeline alters its alpha, so a change shows one frame later.
 */
#include "endings/cobra.hpp"

#include "endings/common.hpp"
#include "state/catalogue.hpp"

namespace endings {

namespace {
// A full picture clears in half a second, from 1 s to about 1.5 s.
constexpr Timeline kTimeline{15, 2, 15, 18, true};
constexpr float kSecondObject = 7.0f;  // after delay
// On the scene clock itself: delay does not move the burst.
constexpr float kBurst = 6.0f;
}  // namespace

void cobra::describe(eng::ClassDef<cobra>& d) {
  d.field("tempo", &cobra::tempo)
      .field("delay", &cobra::delay)
      .field("obj", &cobra::obj)
      .atLeast(3)
      .field("musica", &cobra::musica)
      .required()
      .field("cor", &cobra::cor)
      .field("carregando", &cobra::carregando)
      .required()
      .field("som_estouro", &cobra::som_estouro)
      .required()
      .field("atv_som", &cobra::atv_som);
}

void cobra::start() { setVolume(musica, 0); }

void cobra::update() {
  // 1. and 2.
  paint(carregando, cor);
  tempo += eng::deltaTime();

  // 3. Its own action.
  if (delay < tempo && obj.size() > 1) setActive(obj[1], true);
  if (tempo > delay + kSecondObject && obj.size() > 2) setActive(obj[2], true);
  if (tempo > kBurst && atv_som) {
    playCopy(som_estouro, object());
    atv_som = false;
  }

  // 4. to 7.
  runTimeline(kTimeline, tempo, cor, musica, catalogue::familyMember("final2", keys::character()));
}

}  // namespace endings
