// Which way the program runs when it was not told --headless: in a window on the display the
// environment names, or, with no display to show one on, the story played headless, said in a
// line. An option that only a window can honour is refused without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/run.hpp"

namespace {

// A display number no server here listens on.
std::string deadDisplay() {
  for (int n = 4093;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
}

TEST(Display, WithoutAReachableDisplayTheStoryPlaysHeadlessOrAWindowOnlyOptionIsRefused) {
#ifndef LANERUN_HAS_DESKTOP
  GTEST_SKIP() << "this build has no desktop backend";
#endif
  auto dir = testing_support::tempDir("display");
  const std::string dead = deadDisplay();
  const std::string deadX = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + dead + " ";
  const std::string deadWayland =
      "env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string() + " WAYLAND_DISPLAY=lanerun-test-nobody ";
  const std::string none = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  const std::string png = (dir / "shot.png").string();
  const std::string store = " --data-dir " + (dir / "d").string();
  struct Case {
    std::string env, args;
    int code;
    std::string says;  // the start of the first line
  };
  const Case cases[] = {
      // A server that is not running: SDL would have run the game in its invisible offscreen
      // window and said nothing.
      {deadX, "--frames 30", 0, "lanerun: cannot open the display DISPLAY=\"" + dead + "\" ("},
      {deadWayland, "--frames 30", 0, "lanerun: cannot open the display WAYLAND_DISPLAY=\"lanerun-test-nobody\" ("},
      {none, "--frames 30", 0, "lanerun: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); playing"},
      {deadX, "--screenshot " + png + " --at-frame 3", 2,
       "lanerun: --screenshot needs a window: cannot open the display DISPLAY=\"" + dead + "\" ("},
      {none, "--bench-frames 5", 2,
       "lanerun: --bench-frames needs a window: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
      {none, "--headless --frames 3 --screenshot " + png + " --at-frame 1", 2,
       "lanerun: --screenshot needs a window, and --headless has none\n"},
  };
  for (const Case& c : cases) {
    // As the window's own tests: what SDL's try at the display leaves with D-Bus is not the
    // game's to free, and is not leak-checked.
    auto r = testing_support::runLanerun(
        c.args + store,
        "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + c.env);
    SCOPED_TRACE(c.env + c.args + ":\n" + r.out);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out.rfind(c.says, 0), 0u);
    if (c.code == 0) {
      EXPECT_NE(r.out.find("; playing the story headless with the autoplayer instead\n"), std::string::npos);
      EXPECT_NE(r.out.find("\nscene slogan\n"), std::string::npos) << "the story plays";
    } else {
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

}  // namespace
