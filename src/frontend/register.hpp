#pragma once

#include "platform/core/registry.hpp"

namespace frontend {

// Registers the front end's behaviours by the names scene data gives them.
void registerBehaviours(eng::Registry& r);

}  // namespace frontend
