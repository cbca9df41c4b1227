#pragma once
// The pictures a scene can show, for painting them ahead: first those its first frame shows,
// from the top down (what is on top is what a cover over the screen leaves drawn), then every other picture its objects
// and templates name in a field (an image's sprite, a raw image's texture, a material's picture, a behaviour's
// textures), each once.

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/gl/picture_worker.hpp"

namespace gfx {

std::vector<std::string> scenePictures(eng::Engine& e);

// The scale a picture of its own size is painted at to be shown shown pixels wide and high:
// the larger of the two ways (never blurry either way), rounded up to a sixteenth so that a
// window made a little larger paints nothing again, at most its own size.
float paintScale(glm::vec2 own, glm::vec2 shown);

// The scene's pictures as above, each with the scale it is shown at on a screen of that size:
// the largest an image of the scene lays it out at (before any rect scale, which pops come
// and go with), in a quad of the 3D view its own size; a picture only a behaviour names takes
// the place of one of its own size that an image shows (the hearts' and the switches' other
// states) and is painted as that one is; any other at its own size.
std::vector<PictureWorker::Wanted> scenePicturesToPaint(eng::Engine& e, glm::vec2 screen);

}  // namespace gfx
