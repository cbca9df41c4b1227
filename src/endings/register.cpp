/*
 * Ties each behaviour class to a string key in the caller's registry, the key spelled like the
 * class.
 */
#include "endings/register.hpp"

#include "endings/cobra.hpp"
#include "endings/final.hpp"
#include "endings/personagem_final.hpp"
#include "endings/subindo_ancora.hpp"
#include "endings/texto_final.hpp"
#include "endings/zeramento.hpp"
#include "endings/zeramento_barco.hpp"
#include "platform/core/object.hpp"

namespace endings {

void registerBehaviours(eng::Registry& r) {
  // Scene data refers to these strings, so renaming a class must leave its string unchanged.
  r.define<final>("final");
  r.define<cobra>("cobra");
  r.define<personagem_final>("personagem_final");
  r.define<subindo_ancora>("subindo_ancora");
  r.define<zeramento_barco>("zeramento_barco");
  r.define<zeramento>("zeramento");
  r.define<texto_final>("texto_final");
}

}  // namespace endings
