#pragma once
// The keyboard as the game and the window's pause read it.

#include <SDL.h>

#include <string_view>

namespace desktop {

// The game's name of a key, from the engine's table of the keys the game reads (SDL knows
// them by the same names); null for every other key.
const char* gameKeyName(SDL_Keycode k);
// The name the window's pause knows a key by: "p", "escape", or empty for any other.
std::string_view pauseKeyName(SDL_Keycode k);

}  // namespace desktop
