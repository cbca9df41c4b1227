#include "frontend/register.hpp"

#include "platform/core/object.hpp"

namespace frontend {

void registerBehaviours(eng::Registry& r) { (void)r; }

}  // namespace frontend
