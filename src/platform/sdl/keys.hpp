#pragma once
// The keyboard as the game reads it.

#include <SDL.h>

#include <string_view>

namespace desktop {

// The game's name of a key, from the engine's table of the keys the game reads (SDL knows
// them by the same names); null for every other key.
const char* gameKeyName(SDL_Keycode k);

}  // namespace desktop
