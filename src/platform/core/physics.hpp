#pragma once
// A small deterministic physics: rigid bodies, box and capsule colliders in world axes,
// contacts reported per fixed step. It does what the game asks and nothing more.

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "object.hpp"

namespace eng {

class RigidBody : public Component {
 public:
  static void describe(ClassDef<RigidBody>& d);
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  // A body its behaviour carries across (a runner steered to its lane): the physics moves it
  // only up and down, by gravity, forces and the pushes out of solids, and it keeps no speed
  // across, which steps would add between the frames that steer it.
  bool verticalOnly = false;
  glm::vec3 velocity{0.0f};
  // Adds a continuous force, applied over the next physics step.
  void addForce(const glm::vec3& f) { pendingForce += f; }
  glm::vec3 pendingForce{0.0f};
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  // World-space bounds of the collider (rotation is ignored: colliders stay in world axes).
  virtual void bounds(glm::vec3& lo, glm::vec3& hi) const = 0;
};

class BoxCollider : public Collider {
 public:
  static void describe(ClassDef<BoxCollider>& d);
  glm::vec3 size{1.0f};
  void bounds(glm::vec3& lo, glm::vec3& hi) const override;
};

// A capsule standing along the world y axis.
class CapsuleCollider : public Collider {
 public:
  static void describe(ClassDef<CapsuleCollider>& d);
  float radius = 0.5f;
  float height = 2.0f;
  void bounds(glm::vec3& lo, glm::vec3& hi) const override;
  // The segment between the centres of the two end spheres, and the world radius.
  void segment(glm::vec3& a, glm::vec3& b, float& r) const;
};

class Scene;

class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Keeps a slow frame from turning into a spiral of physics steps, and lets the longest frame
  // the engine passes on (1/3 s) run all of its steps: a slow device's hitch must not slow the
  // bodies down against the rest of the game.
  static constexpr int kMaxStepsPerFrame = 17;
  static constexpr float kGravity = -9.81f;

  // Runs as many fixed steps as the accumulated scaled time allows.
  void advance(Scene& scene, float scaledDelta);
  void step(Scene& scene);
  void reset() {
    accumulator_ = 0;
    previous_.clear();
  }
  int stepsRun() const { return stepsRun_; }
  // Room in a step's lists of colliders for `more` colliders than the scene holds now (the
  // scene's kept copies, all live at once), so that a step does not grow them then.
  void reserveColliders(size_t more);

 private:
  // The two colliders by their attachment numbers, which no other component ever has again,
  // lower first: pairs are reported in the order of the colliders' attachment, whatever handle
  // slots they were given.
  struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairState {
    Handle<Collider> a, b;
    bool trigger;
  };
  struct Pair {
    PairKey key;
    PairState state;
  };
  // A collider taking part in this step, with its body and its bounds along the axes.
  struct Entry {
    Collider* collider;
    RigidBody* body;  // its own or an ancestor's, enabled or not
    bool moving;      // on an enabled body
    bool wild;        // bounds that are not numbers: tested against everything
    glm::vec3 lo, hi;
  };
  struct Candidate {
    uint32_t other;  // index into entries_
    bool found;      // the pair was taken from this side
  };
  struct Solid {
    Collider* a;
    RigidBody* ra;
    Collider* b;
    RigidBody* rb;
  };
  // Finds each moving collider's candidates: the colliders whose bounds it may touch, by a
  // sweep along the street (z).
  void broadPhase();
  static bool hasKey(const std::vector<Pair>& sorted, const PairKey& k);

  float accumulator_ = 0;
  int stepsRun_ = 0;
  // Sorted by key: the pairs in touch after the last step.
  std::vector<Pair> previous_;
  // Buffers of a step, kept so that a step allocates nothing once they have grown.
  std::vector<Pair> now_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> movers_;                    // indices into entries_, in scene order
  std::vector<int32_t> moverOf_;                    // by entry: its place in movers_, or -1
  std::vector<std::vector<Candidate>> candidates_;  // by mover
  std::vector<uint32_t> order_, active_, wild_;
  std::vector<Solid> solids_;
};

// Overlap of two colliders; on overlap, push is the smallest move of a out of b.
bool overlap(const Collider& a, const Collider& b, glm::vec3& push);

}  // namespace eng
