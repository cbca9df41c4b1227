#include "endings/register.hpp"

#include "platform/core/object.hpp"

namespace endings {

void registerBehaviours(eng::Registry& r) { (void)r; }

}  // namespace endings
