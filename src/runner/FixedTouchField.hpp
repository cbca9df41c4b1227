#pragma once
// The swipe area over the play field: measures whether a finger is down and how far it moved
// this frame. The runner decides what the movement means. A tap on one of the arrows drawn
// over it (a press there that never became a drag) counts as a swipe that way.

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

  glm::vec2 PointerOld{0.0f};  // where the current press began; kept for debugging
  int PointerId = 0;
  bool Pressed = false;
  glm::vec2 TouchDist{0.0f};  // movement during this frame while dragging
  // The live drag record of the latest drag; the engine keeps it up to date every frame.
  std::shared_ptr<eng::PointerRecord> lol;
  // The arrows drawn over the field, left, right, up and down; any may be absent.
  std::vector<eng::Handle<eng::Object>> setas;

  // A tap's movement: past the runner's swipe threshold in its direction, nothing across.
  static constexpr float kTapSwipe = 40.0f;

 private:
  // The arrow shown at a screen point, as an index into setas, or -1.
  int arrowAt(glm::vec2 p) const;
  glm::vec2 tap_{0.0f};  // a tapped arrow's swipe, measured as this frame's movement
};

}  // namespace runner
