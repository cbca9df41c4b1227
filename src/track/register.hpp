#pragma once

#include "platform/core/registry.hpp"

namespace track {
// Names the track's behaviours for the scene data.
void registerBehaviours(eng::Registry& r);
}  // namespace track
