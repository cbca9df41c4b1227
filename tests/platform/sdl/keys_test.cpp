// The keyboard: the game's keys and the pause's keys by the names the shared parts know.
#ifdef LANERUN_HAS_DESKTOP

#include <gtest/gtest.h>

#include "platform/core/input.hpp"
#include "platform/sdl/keys.hpp"

namespace {

TEST(DesktopKeys, EveryKeyTheGameReadsComesFromTheKeyboardAndNoOther) {
  for (std::string_view name : eng::kGameKeys) {
    SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    ASSERT_NE(k, SDLK_UNKNOWN) << name;
    EXPECT_EQ(std::string_view(desktop::gameKeyName(k)), name);
  }
  for (SDL_Keycode other : {SDLK_w, SDLK_ESCAPE, SDLK_F11, SDLK_p, SDLK_RETURN})
    EXPECT_EQ(desktop::gameKeyName(other), nullptr) << SDL_GetKeyName(other);
}

TEST(DesktopKeys, PAndEscapeReachThePauseByTheirNames) {
  EXPECT_EQ(desktop::pauseKeyName(SDLK_p), "p");
  EXPECT_EQ(desktop::pauseKeyName(SDLK_ESCAPE), "escape");
  EXPECT_EQ(desktop::pauseKeyName(SDLK_a), "") << "a game key is not the pause's";
}

}  // namespace

#endif  // LANERUN_HAS_DESKTOP
