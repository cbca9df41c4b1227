#pragma once
// A window's pointers as the engine sees them: screen pixels with the origin at the bottom
// left, and the button under the mouse marked for drawing.

#include <glm/glm.hpp>

#include "platform/core/engine.hpp"

namespace gfx {

// A point in window coordinates (points or CSS pixels, y down) in drawable pixels, y up.
glm::vec2 windowToScreen(glm::vec2 window, glm::vec2 pixelsPerPoint, float drawableHeight);
// A touch position (0..1 of the window, y down) in drawable pixels, y up.
glm::vec2 fingerToScreen(glm::vec2 normalised, glm::vec2 drawable);
// Marks the interactable button under the mouse (a graphic on it or below it) as hovered and
// every other as not; nothing is hovered while the advert covers the game.
void markHovered(eng::Engine& e, glm::vec2 mouse);

}  // namespace gfx
