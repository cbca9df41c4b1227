#pragma once
// The snake chase's classes registered and the shared run state at program start, on a stage
// that records scene loads.

#include <gtest/gtest.h>

#include "chase/register.hpp"
#include "state/state.hpp"
#include "support/stage.hpp"

namespace chase_test {

using testing_support::Stage;
inline constexpr float kDt = Stage::kDt;

class ChaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineComponents();
    chase::registerBehaviours(eng::Registry::instance());
    state::resetAll();
    state::player::posicao = 2;
  }
};

// Frames of kDt in t seconds (t a multiple of kDt).
inline int framesIn(float t) { return static_cast<int>(t / kDt + 0.5f); }

}  // namespace chase_test
