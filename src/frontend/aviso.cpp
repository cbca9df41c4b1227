#include "frontend/aviso.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"

namespace frontend {

namespace {
constexpr float kScreenTime = 8.0f;
}  // namespace

void aviso::describe(eng::ClassDef<aviso>& d) {
  d.field("duracao", &aviso::duracao).field("cor", &aviso::cor).field("smoth", &aviso::smoth);
}

// The timers and the alpha are left as they are: zero, and the scene's alpha.
void aviso::start() { imagem = object().get<eng::Graphic>(); }

void aviso::update() {
  const float t = eng::deltaTime();
  paint(imagem, cor);
  tempo2 += t;
  fadeLogo(cor, tempo, smoth, duracao, t);
  if (tempo2 > kScreenTime) eng::loadScene("inicioINTRO");
}

}  // namespace frontend
