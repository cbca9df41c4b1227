// The keyboard: the game's keys by the names the shared parts know.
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
  for (SDL_Keycode other : {SDLK_w, SDLK_F11, SDLK_RETURN, SDLK_TAB})
    EXPECT_EQ(desktop::gameKeyName(other), nullptr) << SDL_GetKeyName(other);
}

}  // namespace

#endif  // LANERUN_HAS_DESKTOP
