/*
 * Ties each scenery behaviour class to the text that scene data uses for it, one define call per
 * class, in the registry the caller passes in.
 */
#include "scenery/register.hpp"

#include "platform/core/object.hpp"
#include "scenery/brilho.hpp"
#include "scenery/cirene.hpp"
#include "scenery/fixaposicao_y.hpp"
#include "scenery/lua.hpp"
#include "scenery/luz_som.hpp"
#include "scenery/predio_cerpa.hpp"
#include "scenery/receber_localizacao.hpp"
#include "scenery/receber_rotacao.hpp"
#include "scenery/sol.hpp"

namespace scenery {

// The string is independent of the C++ name: renaming a class is harmless, but changing its string
// breaks scenes that use it.
void registerBehaviours(eng::Registry& r) {
  r.define<cirene>("cirene");
  r.define<lua>("lua");
  r.define<sol>("sol");
  r.define<luz_som>("luz_som");
  r.define<brilho>("brilho");
  r.define<predio_cerpa>("predio_cerpa");
  r.define<fixaposicao_y>("fixaposicao_y");
  r.define<receber_localizacao>("receber_localizacao");
  r.define<receber_rotacao>("receber_rotacao");
}

}  // namespace scenery
