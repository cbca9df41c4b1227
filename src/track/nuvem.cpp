/*
 * Drifts its object sideways, scaling each step by frame time so speed ignores frame rate.
 */
#include "track/nuvem.hpp"

#include "platform/core/engine.hpp"

namespace track {

namespace {
constexpr float kDrift = 10.0f;  // units per second
}

void nuvem::describe(eng::ClassDef<nuvem>&) {}

void nuvem::update() { object().translate({kDrift * eng::deltaTime(), 0, 0}); }

}  // namespace track
