#include "runner/FixedTouchField.hpp"

namespace runner {

void FixedTouchField::describe(eng::ClassDef<FixedTouchField>&) {}

void FixedTouchField::update() {
  if (lol && lol->dragging)
    TouchDist = lol->delta;
  else
    TouchDist = glm::vec2(0.0f);
}

void FixedTouchField::onDrag(const eng::PointerEvent& e) { lol = e.record; }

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
