#include "platform/sdl/keys.hpp"

#include <string>

#include "platform/core/input.hpp"

namespace desktop {

const char* gameKeyName(SDL_Keycode k) {
  for (std::string_view name : eng::kGameKeys)
    if (SDL_GetKeyFromName(std::string(name).c_str()) == k) return name.data();
  return nullptr;
}

std::string_view pauseKeyName(SDL_Keycode k) {
  if (k == SDLK_p) return "p";
  if (k == SDLK_ESCAPE) return "escape";
  return {};
}

}  // namespace desktop
