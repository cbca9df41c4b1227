#pragma once
// The swipe area over the play field: measures whether a finger is down and how far it moved
// this frame. The runner decides what the movement means. A tap on one of the arrows drawn
// over it (a press there that never became a drag) counts as a swipe that way.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/behaviour.hpp"

namespace runner {

class FixedTouchField : public eng::Behaviour {
 public:
  // Only the arrows are set by the scene data.
  static void describe(eng::ClassDef<FixedTouchField>& d);

  void update() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;

  // The movement of this frame while a drag is in progress (or a tapped arrow's swipe in the
  // frame it was lifted), (0, 0) otherwise, as measured while the engine dispatched this
  // frame's pointer events. What the runner reads: the
  // same answer whether it updates before or after this field, so a quick flick (moved in one
  // frame, lifted in the next) is never lost to the order of the two.
  glm::vec2 dragThisFrame() const;

  glm::vec2 PointerOld{0.0f};  // where the current press began; kept for debugging
  int PointerId = 0;
  bool Pressed = false;
  glm::vec2 TouchDist{0.0f};  // dragThisFrame() as of the latest drag event or update
  // The live drag record of the latest drag; the engine keeps it up to date every frame.
  std::shared_ptr<eng::PointerRecord> lol;
  // The arrows drawn over the field, left, right, up and down; any may be absent.
  std::vector<eng::Handle<eng::Object>> setas;

  // A tap's movement: past the runner's swipe threshold in its direction, nothing across.
  static constexpr float kTapSwipe = 40.0f;

 private:
  // The arrow shown at a screen point, as an index into setas, or -1.
  int arrowAt(glm::vec2 p) const;
  glm::vec2 tap_{0.0f};  // a tapped arrow's swipe, the movement of the frame it was lifted in
  uint64_t tapFrame_ = UINT64_MAX;
};

}  // namespace runner
