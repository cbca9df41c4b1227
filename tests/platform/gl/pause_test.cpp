// The window's pause: which keys and presses stop and resume the game.
#ifdef LANERUN_HAS_WINDOW

#include <gtest/gtest.h>

#include "platform/gl/pause.hpp"

namespace {

// One Pause goes through the whole sequence, so each step starts from the state the one before
// left; key returns whether the pause took the key, not whether the game is now paused.
TEST(WindowPause, KeysAndTheOverlaysButtonStopAndResume) {
  const glm::vec2 screen(1280, 720);
  gfx::Pause p;
  EXPECT_FALSE(p.key("a", false)) << "a game key is the game's";
  EXPECT_FALSE(p.paused());
  EXPECT_TRUE(p.key("p", false));
  EXPECT_TRUE(p.paused());
  EXPECT_TRUE(p.key("escape", false));
  EXPECT_FALSE(p.paused()) << "Escape goes on";
  EXPECT_FALSE(p.key("escape", true)) << "with an advert up Escape is the advert's";
  EXPECT_FALSE(p.paused());

  p.request();  // the level's pause button
  EXPECT_TRUE(p.paused());
  // The rect is asked for with the same screen and scale that press gets, so the test follows the
  // button's layout.
  eng::ScreenRect go = gfx::Pause::buttonRect(screen, 1);
  p.press({10, 10}, screen, 1);
  EXPECT_TRUE(p.paused()) << "a press beside the button is lost";
  p.press(go.center(), screen, 1);
  EXPECT_FALSE(p.paused());
  p.press(go.center(), screen, 1);
  EXPECT_FALSE(p.paused()) << "pressing there while playing does not pause";
  EXPECT_FALSE(gfx::Pause::bannerRect(screen, 1).contains(go.center())) << "banner and button apart";
}

}  // namespace

#endif  // LANERUN_HAS_WINDOW
