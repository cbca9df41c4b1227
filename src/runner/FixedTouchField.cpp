#include "runner/FixedTouchField.hpp"

#include <iterator>

#include "platform/core/engine.hpp"

namespace runner {

namespace {
// The swipe each arrow stands for, in the order of setas.
constexpr glm::vec2 kArrowSwipe[] = {{-FixedTouchField::kTapSwipe, 0},
                                     {FixedTouchField::kTapSwipe, 0},
                                     {0, FixedTouchField::kTapSwipe},
                                     {0, -FixedTouchField::kTapSwipe}};
}  // namespace

void FixedTouchField::describe(eng::ClassDef<FixedTouchField>& d) { d.field("setas", &FixedTouchField::setas); }

// The record is the engine's: it starts each frame still and adds up the frame's movement as
// the pointer events are dispatched, before any behaviour updates. A tap's swipe is the
// movement of the frame it was lifted in, and of no other.
glm::vec2 FixedTouchField::dragThisFrame() const {
  if (lol && lol->dragging) return lol->delta;
  return tapFrame_ == eng::frameCount() ? tap_ : glm::vec2(0.0f);
}

int FixedTouchField::arrowAt(glm::vec2 p) const {
  for (size_t i = 0; i < setas.size() && i < std::size(kArrowSwipe); ++i) {
    const eng::Object* a = setas[i].get();
    if (!a || !a->activeInHierarchy()) continue;
    // Only an arrow that is shown: a faded one (the level's opening and end) is not there.
    const auto* g = a->get<eng::Graphic>();
    if (g && g->color.a <= 0) continue;
    if (eng::screenRect(*a).contains(p)) return static_cast<int>(i);
  }
  return -1;
}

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
  // A press on an arrow that ends without becoming a drag is a tap on it: the finger stayed
  // within the drag threshold of where it went down (a replay's release carries no place).
  if (!lol) {
    int at = arrowAt(PointerOld);
    if (at >= 0) {
      tap_ = kArrowSwipe[at];
      tapFrame_ = eng::frameCount();
    }
  }
  lol.reset();
  Pressed = false;
  TouchDist = glm::vec2(0.0f);
}

}  // namespace runner
