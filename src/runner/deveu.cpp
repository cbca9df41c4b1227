/*
 * Copies cor to the text each frame, disables the animation after kPoseTime, and lowers cor's
 * alpha while atv2 is set.
 */
#include "runner/deveu.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace runner {

namespace {
constexpr float kPoseTime = 0.15f;
// Alpha lost per second: from 1, it reaches zero in 0.025 s.
constexpr float kFade = 40.0f;
}  // namespace

void deveu::describe(eng::ClassDef<deveu>& d) { d.field("cor", &deveu::cor).field("texto", &deveu::texto); }

void deveu::start() { ani = object().get<eng::Animation>(); }

void deveu::update() {
  const float t = eng::deltaTime();
  tempo += t;
  // Painted before the fade below, so a lowered alpha shows one frame later.
  if (auto* x = texto.get()) x->color = cor;
  if (tempo > kPoseTime)
    if (auto* a = ani.get()) a->enabled = false;
  // On continue the controller hides this object instead.
  if (state::fase::atv2) cor.a -= kFade * t;
}

}  // namespace runner
