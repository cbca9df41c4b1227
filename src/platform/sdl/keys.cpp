/*
 * Finds a key's name by turning each table name into SDL's keycode until one matches.
 */
#include "platform/sdl/keys.hpp"

#include <string>

#include "platform/core/input.hpp"

namespace desktop {

const char* gameKeyName(SDL_Keycode k) {
  for (std::string_view name : eng::kGameKeys)
    if (SDL_GetKeyFromName(std::string(name).c_str()) == k) return name.data();
  return nullptr;
}

}  // namespace desktop
