#include "runner/register.hpp"

#include "platform/core/object.hpp"
#include "runner/FixedTouchField.hpp"
#include "runner/Sofa.hpp"
#include "runner/deveu.hpp"
#include "runner/dica.hpp"
#include "runner/estrela.hpp"
#include "runner/fase.hpp"
#include "runner/player.hpp"
#include "runner/resultado.hpp"

namespace runner {

// The swipe field first: the runner's reference to it is named by its class.
void registerBehaviours(eng::Registry& r) {
  r.define<FixedTouchField>("FixedTouchField");
  r.define<Sofa>("Sofa");
  r.define<player>("player");
  r.define<fase>("fase");
  r.define<estrela>("estrela");
  r.define<deveu>("deveu");
  r.define<dica>("dica");
  r.define<resultado>("resultado");
}

}  // namespace runner
