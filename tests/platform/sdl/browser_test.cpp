// The desktop's link opener collects the program it starts for a link once that program
// ends, so that quick link taps leave no zombie processes behind.

#ifdef LANERUN_HAS_DESKTOP

#include "platform/sdl/browser.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Whether any child of this process has ended and not been collected, or runs still; waitid
// with WNOWAIT looks without collecting.
enum class Children { None, Running, Ended };
Children children() {
  siginfo_t info{};
  if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return errno == ECHILD ? Children::None : Children::Running;
  return info.si_pid == 0 ? Children::Running : Children::Ended;
}

TEST(SystemBrowser, EachLinkOpenedLeavesNoProcessBehindOnceItsOpenerEnds) {
  ASSERT_EQ(children(), Children::None) << "the test starts with no children";
  desktop::SystemBrowser browser("true");  // an opener that ends at once
  for (int i = 0; i < 3; ++i) browser.open("https://example.org/" + std::to_string(i));
  // The openers end within moments; give them (and whoever collects them) ten seconds.
  Children now = children();
  for (int i = 0; i < 1000 && now != Children::None; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = children();
  }
  EXPECT_EQ(now, Children::None) << (now == Children::Ended ? "an opener that ended was left as a zombie"
                                                            : "an opener still runs");
}

}  // namespace

#endif  // LANERUN_HAS_DESKTOP
