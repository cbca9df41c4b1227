#include "endings/subindo_ancora.hpp"

#include "endings/common.hpp"

namespace endings {

namespace {
// No mute step: the volume starts at 0 and rises only while the music is on.
constexpr Timeline kTimeline{15, 2, 15, 18, false};
constexpr float kClimbWithin = 3.0f;
}  // namespace

void subindo_ancora::describe(eng::ClassDef<subindo_ancora>& d) {
  d.field("tempo", &subindo_ancora::tempo)
      .field("corpo", &subindo_ancora::corpo)
      .required()
      .field("corpo_subindo", &subindo_ancora::corpo_subindo)
      .required()
      .field("ancora", &subindo_ancora::ancora)
      .required()
      .field("corda", &subindo_ancora::corda)
      .required()
      .field("vel", &subindo_ancora::vel)
      .field("atv", &subindo_ancora::atv)
      .field("musica", &subindo_ancora::musica)
      .required()
      .field("cor", &subindo_ancora::cor)
      .field("carregando", &subindo_ancora::carregando)
      .required();
}

void subindo_ancora::start() {
  eng::setTimeScale(1);
  setVolume(musica, 0);
}

void subindo_ancora::update() {
  const float t = eng::deltaTime();
  eng::Object* walker = corpo.get();
  eng::Object* anchor = ancora.get();

  // The loading picture with last frame's colour, and the scene's clock.
  paint(carregando, cor);
  tempo += t;

  // Its own action. The distance is the one before the step, so a walker that starts near
  // the anchor still takes one step before it climbs.
  if (walker && anchor) distancia = glm::distance(walker->position(), anchor->position());
  if (atv) {
    setActive(corpo, false);
    setActive(corpo_subindo, true);
    if (eng::Object* rope = corda.get()) rope->translate({0, vel * t, 0});
  } else {
    if (walker && anchor) {
      walker->lookAt(anchor->position());
      walker->translate({0, 0, vel * t});
    }
    if (distancia < kClimbWithin) atv = true;
  }

  // The shared timeline: reveal, cover, the next ending, mute.
  runTimeline(kTimeline, tempo, cor, musica, "final6");
}

}  // namespace endings
