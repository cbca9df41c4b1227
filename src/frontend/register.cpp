/*
 * Ties the front end's behaviour classes to the strings that scene data uses for them, with one
 * define call per class on the registry the caller passes in.
 */
#include "frontend/register.hpp"

#include "frontend/ani_sprite.hpp"
#include "frontend/aviso.hpp"
#include "frontend/balao_aviso.hpp"
#include "frontend/botaoFASE.hpp"
#include "frontend/cameraSELECTfase.hpp"
#include "frontend/canvas.hpp"
#include "frontend/chaoSELECT.hpp"
#include "frontend/comecar.hpp"
#include "frontend/pausa.hpp"
#include "frontend/pular.hpp"
#include "frontend/selecaoPERSON.hpp"
#include "frontend/selectPERSON.hpp"
#include "frontend/slogan.hpp"
#include "platform/core/object.hpp"

namespace frontend {

void registerBehaviours(eng::Registry& r) {
  r.define<slogan>("slogan");
  r.define<aviso>("aviso");
  // The one name here that differs from its class: scene data spells it with a cedilla, so tidying
  // the string to match the class would break the lookup.
  r.define<comecar>("começar");
  r.define<ani_sprite>("ani_sprite");
  r.define<canvas>("canvas");
  r.define<selectPERSON>("selectPERSON");
  r.define<selecaoPERSON>("selecaoPERSON");
  r.define<chaoSELECT>("chaoSELECT");
  r.define<cameraSELECTfase>("cameraSELECTfase");
  r.define<botaoFASE>("botaoFASE");
  r.define<balao_aviso>("balao_aviso");
  r.define<pausa>("pausa");
  r.define<pular>("pular");
}

}  // namespace frontend
