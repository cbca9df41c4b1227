/*
 * Steps one fresh engine once and expects its count to read one.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

TEST(Smoke, EngineRunsAFrame) {
  eng::registerEngineComponents();
  eng::Engine e;
  e.frame(1.0f / 60);
  EXPECT_EQ(e.frameCount(), 1u);
}
