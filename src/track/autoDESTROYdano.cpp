/*
 * Adds up frame time and destroys its own object past the limit; a tempo preset to 0.5 leaves 1.5
 * seconds.
 */
#include "track/autoDESTROYdano.hpp"

#include "platform/core/engine.hpp"

namespace track {

namespace {
constexpr float kLifetime = 2.0f;
}

void autoDESTROYdano::describe(eng::ClassDef<autoDESTROYdano>& d) { d.field("tempo", &autoDESTROYdano::tempo); }

void autoDESTROYdano::update() {
  tempo += eng::deltaTime();
  if (tempo > kLifetime) eng::destroy(&object());
}

}  // namespace track
