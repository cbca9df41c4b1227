#include "track/andando3.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kSpeed = 1.5f;
}

void andando3::describe(eng::ClassDef<andando3>& d) { d.field("tempo", &andando3::tempo); }

void andando3::update() {
  float dt = eng::deltaTime();
  // The delay counts down even before play has started.
  if (tempo > 0) tempo -= dt;
  if (state::fase::started() && tempo <= 0) object().translate({0, 0, kSpeed * dt});
}

}  // namespace track
