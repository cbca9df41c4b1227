#include "platform/gl/pointer.hpp"

namespace gfx {

glm::vec2 windowToScreen(glm::vec2 window, glm::vec2 pixelsPerPoint, float drawableHeight) {
  return {window.x * pixelsPerPoint.x, drawableHeight - window.y * pixelsPerPoint.y};
}

glm::vec2 fingerToScreen(glm::vec2 normalised, glm::vec2 drawable) {
  return {normalised.x * drawable.x, (1 - normalised.y) * drawable.y};
}

void markHovered(eng::Engine& e, glm::vec2 mouse) {
  eng::Object* over = e.ads().overlayOpen() ? nullptr : e.raycastUI(mouse);
  eng::Object* button = nullptr;
  for (eng::Object* o = over; o && !button; o = o->parent())
    if (auto* b = o->get<eng::Button>(); b && b->enabled && b->interactable) button = o;
  // Every button of the scene, shown or not: one shown again starts from the pointer as it is.
  for (eng::Component* c : e.scene().listOf<eng::Button>())
    eng::kinds::cast<eng::Button>(c)->hovered = c->ownerPtr() == button;
}

}  // namespace gfx
