#pragma once
// The pictures a scene can show, for painting them ahead: first those its first frame shows,
// in the order it draws them, then every other picture its objects and templates name in a
// field (an image's sprite, a raw image's texture, a material's picture, a behaviour's
// textures), each once.

#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace gfx {

std::vector<std::string> scenePictures(eng::Engine& e);

}  // namespace gfx
