#include "track/urubo.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kSpeed = 3.0f;    // units per second along its own forward axis
constexpr float kFlight = 10.0f;  // seconds in the air before it goes

eng::Animation* findAnimation(eng::Object& o) {
  if (auto* a = o.get<eng::Animation>()) return a;
  for (auto& c : o.children())
    if (c)
      if (auto* a = findAnimation(*c)) return a;
  return nullptr;
}
}  // namespace

void urubo::describe(eng::ClassDef<urubo>& d) { d.field("tempo", &urubo::tempo); }

void urubo::start() {
  atv = false;
  atv2 = false;
  distancia = 20;
  anim_ = findAnimation(object());
}

void urubo::update() {
  float dt = eng::deltaTime();
  distancia = glm::distance(object().position(), state::player::posicao_player);
  // The first frame only arms it, so a vulture never takes off before it was seen standing.
  if (distancia < state::urubo::kReach && atv2)
    atv = true;
  else
    atv2 = true;
  if (atv) {
    object().translate({0, 0, kSpeed * dt});
    if (anim_) anim_->crossFade("voando");
    tempo += dt;
  } else if (anim_) {
    anim_->crossFade("parado");
  }
  if (tempo > kFlight) eng::destroy(&object());
}

}  // namespace track
