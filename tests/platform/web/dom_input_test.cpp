// The browser's input as the engine reads it: key codes by the engine's table of game keys,
// each finger a pointer of its own, the drag threshold in the canvas's pixels.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/input.hpp"
#include "platform/web/dom_input.hpp"

namespace {

// The table is checked both ways: each code gives its game name or null, and then the names are
// counted against the engine's own list.
TEST(WebKeys, EveryKeyTheGameReadsComesByItsCodeAndNoOther) {
  struct Case {
    const char* code;
    const char* game;  // null: not the game's
  } cases[] = {
      {"KeyA", "a"},  {"KeyD", "d"},     {"KeyS", "s"},          {"Space", "space"}, {"KeyQ", "q"},
      {"KeyR", "r"},  {"KeyW", nullptr}, {"Escape", "escape"},   {"KeyP", "p"},      {"Enter", nullptr},
      {"a", nullptr}, {"", nullptr},     {"ArrowLeft", nullptr},
  };
  for (const Case& c : cases) {
    const char* got = web::gameKeyForCode(c.code);
    if (c.game)
      EXPECT_STREQ(got, c.game) << c.code;
    else
      EXPECT_EQ(got, nullptr) << c.code << " is not a game key";
  }
  // The cases hold eight distinct game names, each counted once if the engine's table has it; a
  // ninth key added to the table would leave 8 against 9 and fail here.
  int found = 0;
  for (std::string_view name : eng::kGameKeys)
    for (const Case& c : cases)
      if (c.game && name == c.game) ++found;
  EXPECT_EQ(found, static_cast<int>(eng::kGameKeys.size())) << "a game key the table has that the cases miss";
}

// Touch ids such as 40 and 41 map to small pointer numbers from 1 up. Zero means no pointer, which
// cannot be confused with a finger because fingers never get it.
TEST(WebFingers, EachTouchKeepsItsPointerAndAFreedIdIsTakenAgain) {
  web::Fingers f;
  EXPECT_EQ(f.down(40), 1) << "the first finger is pointer 1: the mouse is 0";
  EXPECT_EQ(f.down(41), 2);
  EXPECT_EQ(f.find(40), 1);
  EXPECT_EQ(f.find(41), 2);
  EXPECT_EQ(f.find(99), 0) << "a touch that began elsewhere is no pointer";
  // Lifting a finger returns the number it held and frees it.
  EXPECT_EQ(f.up(40), 1);
  EXPECT_EQ(f.find(40), 0);
  EXPECT_EQ(f.find(41), 2) << "the other finger keeps its id";
  EXPECT_EQ(f.down(42), 1) << "the lowest free id is taken again";
  EXPECT_EQ(f.down(42), 1) << "a start seen twice is the same finger";
  EXPECT_EQ(f.up(99), 0);
}

// The threshold is ten times the device pixel ratio, so 3.0 gives 30; a ratio of 0 counts as 1, or
// the slightest movement would be a drag.
TEST(WebDrag, TheThresholdIsTenCssPixelsInTheCanvasPixels) {
  EXPECT_FLOAT_EQ(web::dragThresholdPixels(1.0), 10.0f);
  EXPECT_FLOAT_EQ(web::dragThresholdPixels(3.0), 30.0f);
  EXPECT_FLOAT_EQ(web::dragThresholdPixels(0.0), 10.0f) << "a browser that reports no ratio";
}

}  // namespace
