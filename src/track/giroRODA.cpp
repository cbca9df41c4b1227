#include "track/giroRODA.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace track {

namespace {
constexpr float kSpin = -500.0f;  // degrees per second about its own z axis
}

void giroRODA::describe(eng::ClassDef<giroRODA>& d) {
  d.field("colisao", &giroRODA::colisao).field("rb", &giroRODA::rb).field("atv", &giroRODA::atv);
}

// A wheel that will drop rolls as a ghost until then: no contacts, no fall.
void giroRODA::start() {
  if (atv) {
    if (colisao) colisao->isTrigger = true;
    if (rb) rb->useGravity = false;
  }
}

void giroRODA::update() {
  if (!state::player::parede) {
    object().rotate({0, 0, kSpin * eng::deltaTime()});
  } else if (atv) {
    // The run has stopped: the wheel becomes a solid body and falls.
    if (colisao) colisao->isTrigger = false;
    if (rb) rb->useGravity = true;
  }
}

}  // namespace track
