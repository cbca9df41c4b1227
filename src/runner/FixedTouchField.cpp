#include "runner/FixedTouchField.hpp"

namespace runner {

void FixedTouchField::describe(eng::ClassDef<FixedTouchField>&) {}

// The record is the engine's: it starts each frame still and adds up the frame's movement as
// the pointer events are dispatched, before any behaviour updates.
glm::vec2 FixedTouchField::dragThisFrame() const { return lol && lol->dragging ? lol->delta : glm::vec2(0.0f); }

void FixedTouchField::update() { TouchDist = dragThisFrame(); }

void FixedTouchField::onDrag(const eng::PointerEvent& e) {
  lol = e.record;
  TouchDist = dragThisFrame();
}

void FixedTouchField::onPointerDown(const eng::PointerEvent& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

// Any finger lifted ends the gesture: the field does not tell pointers apart.
void FixedTouchField::onPointerUp(const eng::PointerEvent&) {
  lol.reset();
  Pressed = false;
  TouchDist = glm::vec2(0.0f);
}

}  // namespace runner
