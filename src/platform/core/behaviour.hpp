#pragma once
// Behaviours: the game's rules, driven by the engine's frame loop.

#include <glm/glm.hpp>
#include <memory>

#include "object.hpp"

namespace eng {

struct Contact {
  Object* other = nullptr;        // the object touched
  Component* collider = nullptr;  // its collider
  glm::vec3 normal{0.0f};         // pointing from the other object to this one
};

// The platform's record of a press and its drag; the engine updates it every frame
// while the pointer is down, so a holder sees the live movement.
struct PointerRecord {
  int pointerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom left
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous frame
  bool dragging = false;  // the drag threshold was passed and the pointer is down
};

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  std::shared_ptr<PointerRecord> record;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}
  Behaviour& operator=(const Behaviour& o) {
    Component::operator=(o);
    return *this;
  }

  // Run once when the behaviour is attached to an object (loaded, copied or added).
  virtual void awake() {}
  // Run once before the first frame in which the behaviour is active.
  virtual void start() {}
  virtual void update() {}

  // Solid contacts, per physics step.
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactStay(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  // Trigger overlaps, per physics step.
  virtual void onTriggerBegin(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerEnd(const Contact&) {}

  // Pointer events on the UI element this behaviour sits on.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}

  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class Scene;
  bool started_ = false;
  uint64_t eligibleFrame_ = 0;  // the first frame in which it may start
};

// A behaviour that also runs once every behaviour's update of the frame has run, when what the
// frame decided (a scene asked for) is known to all, derives from this as well.
class LateUpdater {
 public:
  virtual ~LateUpdater() = default;
  virtual void lateUpdate() = 0;
};

// A behaviour that moves a body along with the physics derives from this as well: at the start
// of every physics step, before the bodies integrate, it moves by that step (step seconds of
// scaled time). What it moves then meets gravity and the contacts step by step, the same
// however many steps a frame holds.
class FixedUpdater {
 public:
  virtual ~FixedUpdater() = default;
  virtual void fixedUpdate(float step) = 0;
};

}  // namespace eng
