#pragma once

#include "platform/core/registry.hpp"

namespace runner {
// Names the runner's behaviours for the scene data.
void registerBehaviours(eng::Registry& r);
}  // namespace runner
