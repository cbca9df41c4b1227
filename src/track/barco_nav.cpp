#include "track/barco_nav.hpp"

#include "platform/core/engine.hpp"

namespace track {

namespace {
constexpr float kWait = 3.0f;   // seconds before it sets off
constexpr float kSpeed = 0.5f;  // units per second
}  // namespace

void barco_nav::describe(eng::ClassDef<barco_nav>& d) { d.field("tempo", &barco_nav::tempo); }

void barco_nav::update() {
  float dt = eng::deltaTime();
  tempo += dt;
  if (tempo > kWait) object().translate({0, 0, kSpeed * dt});
}

}  // namespace track
