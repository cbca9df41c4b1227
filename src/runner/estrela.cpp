#include "runner/estrela.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace runner {

namespace {
constexpr float kPoseTime = 0.05f;
constexpr float kFade = 40.0f;
}  // namespace

void estrela::describe(eng::ClassDef<estrela>& d) { d.field("cor", &estrela::cor).field("imagem", &estrela::imagem); }

void estrela::start() { ani = object().get<eng::Animation>(); }

void estrela::update() {
  const float t = eng::deltaTime();
  tempo += t;
  if (auto* i = imagem.get()) i->color = cor;
  // Freeze the star in the pose its animation gave it.
  if (tempo > kPoseTime)
    if (auto* a = ani.get()) a->enabled = false;
  if (state::fase::atv || state::fase::atv2) cor.a -= kFade * t;
}

}  // namespace runner
