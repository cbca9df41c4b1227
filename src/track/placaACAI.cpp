#include "track/placaACAI.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace sp = state::player;

namespace {
constexpr int kMaxLives = 3;
constexpr float kEffectRise = 2.0f;  // the effect shows above the sign, not inside it
constexpr float kSpin = 300.0f;      // degrees per second
constexpr float kRise = 5.0f;        // units per second
constexpr float kFlight = 3.0f;      // seconds before the flying sign goes
}  // namespace

void placaACAI::describe(eng::ClassDef<placaACAI>& d) {
  d.field("atv", &placaACAI::atv)
      .field("tempo", &placaACAI::tempo)
      .field("dir", &placaACAI::dir)
      .field("pivo", &placaACAI::pivo)
      .required()
      .ownPart()
      .field("obj", &placaACAI::obj);
}

void placaACAI::update() {
  float dt = eng::deltaTime();
  distancia = glm::distance(pivo->position(), sp::posicao_player);
  // Only a jumping runner grabs it; one who runs past leaves it armed.
  if (distancia < state::placaACAI::kReach && atv && sp::tempo_animacao < sp::kJumpWindow) {
    if (sp::vida <= kMaxLives - 1) sp::vida += 1;
    glm::vec3 at = pivo->position();
    eng::instantiate(obj, {at.x, at.y + kEffectRise, at.z}, object().rotation());
    atv = false;
  }
  // Grabbed: it flies up spinning and then goes.
  if (!atv) {
    tempo += dt;
    object().rotate({0, (dir ? kSpin : -kSpin) * dt, 0});
    object().translate({0, kRise * dt, 0});
    if (tempo > kFlight) eng::destroy(&object());
  }
}

}  // namespace track
