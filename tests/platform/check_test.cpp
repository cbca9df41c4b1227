// A programmer's mistake stops the program with a message that says what to do, instead of a
// null dereference.

#include <gtest/gtest.h>

#include "platform/core/components.hpp"
#include "platform/core/scene.hpp"

namespace {

TEST(ProgrammingErrors, AbsentHandleAndDetachedComponentStopWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  eng::registerEngineComponents();
  eng::Handle<eng::Object> gone;
  {
    eng::Scene s;
    gone = s.create("velho");
    EXPECT_EQ(gone->name, "velho");
  }
  EXPECT_DEATH((void)gone->name, "Handle to an absent object");
  EXPECT_DEATH((void)(*gone).name, "Handle to an absent object");
  eng::MeshRenderer loose;
  EXPECT_DEATH((void)loose.object(), "component not attached to an object");
}

}  // namespace
