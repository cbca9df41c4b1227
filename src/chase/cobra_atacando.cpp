#include "chase/cobra_atacando.hpp"

#include "platform/core/engine.hpp"
#include "state/names.hpp"
#include "state/state.hpp"

namespace chase {

namespace {
using state::cobra_atacando::kCatchFrom;  // the strike's tenth of a second before the mark (double)
using state::cobra_atacando::kHoldUntil;  // a runner entering the lane this second is stopped too
using state::cobra_atacando::kStrike;
// Per frame, not per second: the slide is tied to the frame rate.
constexpr float kSlidePerFrame = 0.2f;
}  // namespace

void cobra_atacando::describe(eng::ClassDef<cobra_atacando>& d) {
  d.field("tempo", &cobra_atacando::tempo)
      .field("anim", &cobra_atacando::anim)
      .required()
      .field("morto", &cobra_atacando::morto)
      .required()
      .field("dir", &cobra_atacando::dir);
}

void cobra_atacando::start() { corpo = eng::findWithTag(names::kRunnerTag); }

void cobra_atacando::update() {
  // 1.
  tempo += eng::deltaTime();
  const bool inLane = dir == state::player::posicao;

  // 2. Catch: the runner goes and its caught figure shows.
  if (static_cast<double>(tempo) > kCatchFrom && tempo < kStrike && inLane) {
    if (eng::Object* c = corpo.get()) eng::destroy(c);
    if (eng::Object* m = morto.get()) m->setActive(true);
    state::player::parede = true;
  }

  // 3. Hold: stopped, not caught.
  if (kStrike < tempo && tempo < kHoldUntil && inLane) state::player::parede = true;

  // 4.
  eng::Animation* a = anim.get();
  if (tempo > kStrike) {
    if (a) a->crossFade("cobra_andando");
    eng::Object& self = object();
    self.setPosition(self.position() + glm::vec3(0, 0, -kSlidePerFrame));
  } else if (a) {
    a->crossFade("cobra_ataque");
  }
}

}  // namespace chase
