/*
 * Runs a clock through a repeating cycle: fire once past limit, then rearm from zero.
 */
#include "track/tiro.hpp"

#include "platform/core/engine.hpp"

namespace track {

namespace {
constexpr float kRearm = 1.0f;  // seconds after the shot before the cycle restarts
}

void tiro::describe(eng::ClassDef<tiro>& d) {
  d.field("limit", &tiro::limit).field("temp_inicial", &tiro::temp_inicial).field("objeto", &tiro::objeto);
}

void tiro::start() {
  atv = true;
  tempo = temp_inicial;
}

void tiro::update() {
  tempo += eng::deltaTime();
  if (atv && tempo > limit) {
    eng::instantiate(objeto, object().position(), object().rotation());
    atv = false;
  }
  // With limit 2 and temp_inicial 1.5, the first shot comes after about 0.5 seconds, later ones
  // about 3 apart.
  if (tempo > limit + kRearm) {
    atv = true;
    tempo = 0;
  }
}

}  // namespace track
