#pragma once
// The game's art made in code: meshes, pictures and sounds. Nothing here knows a backend;
// the backends make what they show and play from the engine's table that this fills.

#include "art/menu_pictures.hpp"
#include "art/meshes.hpp"
#include "art/pictures.hpp"
#include "art/sounds.hpp"

namespace art {

// Fills the engine's table with every mesh, picture, sound and music (idempotent).
inline void registerAll(eng::Assets& a = eng::Assets::instance()) {
  registerMeshes(a);
  registerMenuPictures(a);
  registerPictures(a);
  registerPhoto(a);
  registerSounds(a);
}

}  // namespace art
