#pragma once
// The swipe area over the play field: measures whether a finger is down and how far it moved
// this frame. The runner decides what the movement means.

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/behaviour.hpp"

namespace runner {

class FixedTouchField : public eng::Behaviour {
 public:
  // Nothing here is set by the scene data.
  static void describe(eng::ClassDef<FixedTouchField>& d);

  void update() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;

  // The movement of this frame while a drag is in progress, (0, 0) otherwise, as the engine
  // measured it while it dispatched this frame's pointer events. What the runner reads: the
  // same answer whether it updates before or after this field, so a quick flick (moved in one
  // frame, lifted in the next) is never lost to the order of the two.
  glm::vec2 dragThisFrame() const;

  glm::vec2 PointerOld{0.0f};  // where the current press began; kept for debugging
  int PointerId = 0;
  bool Pressed = false;
  glm::vec2 TouchDist{0.0f};  // dragThisFrame() as of the latest drag event or update
  // The live drag record of the latest drag; the engine keeps it up to date every frame.
  std::shared_ptr<eng::PointerRecord> lol;
};

}  // namespace runner
