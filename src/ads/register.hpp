#pragma once

#include "platform/core/registry.hpp"

namespace ads {
// Names the advert manager for the scene data.
void registerBehaviours(eng::Registry& r);
}  // namespace ads
