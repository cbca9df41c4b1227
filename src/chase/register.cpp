/*
 * Binds each chase behaviour class to the name scene data uses; changing a string cuts off scenes
 * holding it.
 */
#include "chase/register.hpp"

#include "chase/cobra_atacando.hpp"
#include "chase/corpo_cobra.hpp"
#include "chase/instaciar_ulmacobra.hpp"
#include "platform/core/object.hpp"

namespace chase {

void registerBehaviours(eng::Registry& r) {
  r.define<corpo_cobra>("corpo_cobra");
  r.define<cobra_atacando>("cobra_atacando");
  r.define<instaciar_ulmacobra>("instaciar_ulmacobra");
}

}  // namespace chase
