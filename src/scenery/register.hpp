#pragma once

#include "platform/core/registry.hpp"

namespace scenery {
// Names the scenery's behaviours for the scene data.
void registerBehaviours(eng::Registry& r);
}  // namespace scenery
