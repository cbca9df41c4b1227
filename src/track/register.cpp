/*
 * Ties the strings that scene data uses to the C++ behaviour classes, through one define call per
 * class on the registry the caller passes in. Nothing is created here: the function only fills
 * that registry, so it has to run before a scene that uses these names is built. A new behaviour
 * needs both its header among the includes and its own define line.
 */
#include "track/register.hpp"

#include "platform/core/object.hpp"
#include "track/andando.hpp"
#include "track/andando2.hpp"
#include "track/andando3.hpp"
#include "track/andando4.hpp"
#include "track/autoDESTROY.hpp"
#include "track/autoDESTROYdano.hpp"
#include "track/barco_nav.hpp"
#include "track/deslocar.hpp"
#include "track/explosao.hpp"
#include "track/giro.hpp"
#include "track/giroBURACO.hpp"
#include "track/giroRODA.hpp"
#include "track/gravidade.hpp"
#include "track/inst_nuvem.hpp"
#include "track/instanciarObj.hpp"
#include "track/instanciarPLANO.hpp"
#include "track/manga.hpp"
#include "track/nuvem.hpp"
#include "track/obstaculoALTO.hpp"
#include "track/obstaculoBAIXO.hpp"
#include "track/placaACAI.hpp"
#include "track/rastro.hpp"
#include "track/tiro.hpp"
#include "track/urubo.hpp"

namespace track {

// Scene data names the classes as the game does, accents included (docs/CONVENTIONS.md).
void registerBehaviours(eng::Registry& r) {
  r.define<obstaculoALTO>("obstaculoALTO");
  r.define<obstaculoBAIXO>("obstaculoBAIXO");
  // The one entry whose string differs from its class name, so the strings cannot simply be
  // generated from the identifiers.
  r.define<placaACAI>("placaAÇAÍ");
  r.define<urubo>("urubo");
  r.define<manga>("manga");
  r.define<instanciarPLANO>("instanciarPLANO");
  r.define<instanciarObj>("instanciarObj");
  r.define<tiro>("tiro");
  r.define<inst_nuvem>("inst_nuvem");
  r.define<nuvem>("nuvem");
  r.define<andando>("andando");
  r.define<andando2>("andando2");
  r.define<andando3>("andando3");
  r.define<andando4>("andando4");
  r.define<deslocar>("deslocar");
  r.define<giro>("giro");
  r.define<giroBURACO>("giroBURACO");
  r.define<giroRODA>("giroRODA");
  r.define<gravidade>("gravidade");
  r.define<autoDESTROY>("autoDESTROY");
  r.define<autoDESTROYdano>("autoDESTROYdano");
  r.define<explosao>("explosao");
  r.define<rastro>("rastro");
  r.define<barco_nav>("barco_nav");
}

}  // namespace track
