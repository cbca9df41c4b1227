#pragma once

#include "platform/core/registry.hpp"

namespace endings {

// Registers the ending scenes' and the showcase's behaviours by the names scene data gives them.
void registerBehaviours(eng::Registry& r);

}  // namespace endings
