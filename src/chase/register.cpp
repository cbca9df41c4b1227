#include "chase/register.hpp"

#include "platform/core/object.hpp"

namespace chase {

void registerBehaviours(eng::Registry& r) { (void)r; }

}  // namespace chase
