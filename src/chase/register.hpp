#pragma once

#include "platform/core/registry.hpp"

namespace chase {

// Registers the snake chase's behaviours by the names scene data gives them.
void registerBehaviours(eng::Registry& r);

}  // namespace chase
