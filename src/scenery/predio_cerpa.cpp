#include "scenery/predio_cerpa.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/if_present.hpp"

namespace scenery {

namespace {
constexpr float kGrowth = 0.5f;  // y scale per second while filling
constexpr float kLift = 0.15f;   // units per second while filling
constexpr float kCycle = 18.0f;

// Open at both ends.
bool within(float t, float from, float to) { return t > from && t < to; }

using eng::setActive;
}  // namespace

void predio_cerpa::describe(eng::ClassDef<predio_cerpa>& d) {
  d.field("cerpa1", &predio_cerpa::cerpa1)
      .field("cerpa2", &predio_cerpa::cerpa2)
      .field("copo_cheio", &predio_cerpa::copo_cheio)
      .field("copo_vazio", &predio_cerpa::copo_vazio)
      .field("tempo", &predio_cerpa::tempo)
      .field("escala_normal", &predio_cerpa::escala_normal)
      .field("posicao_normal", &predio_cerpa::posicao_normal)
      .field("posicao_baixa1", &predio_cerpa::posicao_baixa1)
      .field("posicao_baixa2", &predio_cerpa::posicao_baixa2)
      .field("posicao_baixa3", &predio_cerpa::posicao_baixa3);
}

void predio_cerpa::update() {
  float dt = eng::deltaTime();
  tempo += dt;
  // The panels blink once.
  if (within(tempo, 0.5f, 1)) {
    setActive(cerpa1, false);
    setActive(cerpa2, false);
  }
  if (within(tempo, 1.5f, 2)) {
    setActive(cerpa1, true);
    setActive(cerpa2, true);
  }
  // Everything goes dark for half a second.
  if (within(tempo, 2.5f, 3)) {
    setActive(cerpa1, false);
    setActive(cerpa2, false);
    setActive(copo_cheio, false);
    setActive(copo_vazio, false);
  }
  // The glass comes back empty: the beer flat, at its low point.
  if (within(tempo, 3, 4) && copo_cheio) {
    setActive(copo_vazio, true);
    setActive(copo_cheio, true);
    const glm::vec3 s = copo_cheio->localScale();
    copo_cheio->setLocalScale({s.x, 0, s.z});
    copo_cheio->setPosition({posicao_baixa1, posicao_baixa2, posicao_baixa3});
  }
  // It fills up until both limits are passed.
  if (within(tempo, 4, 30) && copo_cheio) {
    glm::vec3 s = copo_cheio->localScale();
    if (s.y < escala_normal) {
      s.y += kGrowth * dt;
      copo_cheio->setLocalScale(s);
    }
    if (copo_cheio->position().y < posicao_normal) copo_cheio->translate({0, kLift * dt, 0});
  }
  // Three more blinks of the panels before the loop restarts.
  struct Blink {
    float from, to;
    bool on;
  };
  static constexpr Blink kBlinks[] = {
      {13, 13.5f, true}, {14, 14.5f, false}, {15, 15.5f, true}, {16, 16.5f, false}, {17, 17.5f, true}};
  for (const Blink& b : kBlinks)
    if (within(tempo, b.from, b.to)) {
      setActive(cerpa1, b.on);
      setActive(cerpa2, b.on);
    }
  if (tempo > kCycle) tempo = 0;
}

}  // namespace scenery
