#include "frontend/slogan.hpp"

#include "frontend/common.hpp"
#include "platform/core/engine.hpp"
#include "state/keys.hpp"

namespace frontend {

namespace {
// The screen changes this long after it began, whatever the fades take.
constexpr float kScreenTime = 8.0f;
}  // namespace

void slogan::describe(eng::ClassDef<slogan>& d) {
  d.field("duracao", &slogan::duracao)
      .field("cor", &slogan::cor)
      .field("imagem2", &slogan::imagem2)
      .required()
      .field("smoth", &slogan::smoth);
}

void slogan::start() {
  imagem = object().get<eng::Graphic>();
  tempo = 0;
  tempo2 = 0;
  cor.a = 0;
}

void slogan::update() {
  const float t = eng::deltaTime();

  // The pictures with last frame's colour.
  paint(imagem, cor);
  paint(imagem2, cor);

  // The screen's clock.
  tempo2 += t;

  // The logo fades in, holds and fades out.
  fadeLogo(cor, tempo, smoth, duracao, t);

  // The first frame past the mark decides; the load happens after this frame.
  if (tempo2 > kScreenTime) {
    if (eng::settings().getInt(keys::aviso) == keys::kNoticeShown) {
      eng::loadScene("inicio");
    } else {
      eng::loadScene("aviso");
      eng::settings().setInt(keys::aviso, keys::kNoticeShown);
    }
  }

  // After that decision, so "r" held in the deciding frame only sends the next pass to the notice.
  if (eng::keyHeld("r")) eng::settings().setInt(keys::aviso, 0);
}

}  // namespace frontend
