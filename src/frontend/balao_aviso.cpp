#include "frontend/balao_aviso.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace frontend {

namespace sb = state::balao_aviso;

namespace {
constexpr float kHold = 1.5f;  // seconds a message shows fully opaque before it fades
}  // namespace

void balao_aviso::describe(eng::ClassDef<balao_aviso>& d) {
  d.field("cor", &balao_aviso::cor)
      .field("cor2", &balao_aviso::cor2)
      .field("balao", &balao_aviso::balao)
      .required()
      .field("aviso", &balao_aviso::aviso)
      .required();
}

void balao_aviso::update() {
  const float t = eng::deltaTime();

  // The opacity before this frame's change.
  cor.a = sb::num_cor;
  cor2.a = sb::num_cor;

  // The text stays after the fade, invisible.
  if (eng::Text* x = aviso.get()) x->text = sb::texto;

  // Fades at 1 per second once held, so it ends at 0 or just below.
  if (sb::num_cor > 0) {
    sb::tempo += t;
    if (sb::tempo > kHold) sb::num_cor -= t;
  }

  // Faded out: the hold's clock starts afresh.
  if (sb::num_cor <= 0) sb::tempo = 0;

  // The balloon and its text with this frame's opacity.
  paint(aviso, cor2);
  paint(balao, cor);
}

}  // namespace frontend
