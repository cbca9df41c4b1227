#pragma once
// Scene objects and components: the things the game's behaviours are attached to.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "handle.hpp"

namespace eng {

class Object;
class Scene;
class Behaviour;
class Component;
struct ClassInfo;

// Component classes as small numbers. Every concrete class gets a kind the first time one of
// its components is attached; a class asked about by get<T> or all<T> (a query, which may be
// a base class) learns once per kind whether that kind is one of it, so lookups made every
// frame compare numbers instead of walking type descriptions.
namespace kinds {
// The kind of a concrete class (1, 2, ...); 0 is no kind.
uint32_t of(std::type_index t);
// The one copy of a class name that components point at; the name of no class is empty.
const std::string& nameOf(std::string_view typeName);
inline const std::string noName;
struct Query {
  bool (*test)(const Component&);
  std::vector<int8_t> answers;  // by kind: -1 not asked yet, 0 no, 1 yes
};
inline std::vector<Query> queries;
uint32_t addQuery(bool (*test)(const Component&));
bool learn(uint32_t q, const Component& c);
template <class T>
bool isA(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}
template <class T>
uint32_t query() {
  static const uint32_t q = addQuery(&isA<T>);
  return q;
}
inline bool matches(uint32_t q, const Component& c);
template <class T>
T* cast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace kinds

class Component : public Tracked {
 public:
  Component() = default;
  // Copies (prefab instances) keep field values but not the engine's bookkeeping.
  Component(const Component& o) : Tracked(o), enabled(o.enabled) {}
  ~Component() override = default;

  Object& object() const {
    ENG_CHECK(owner_, "component not attached to an object: attach it with Object::add before using object()");
    return *owner_;
  }
  Object* ownerPtr() const { return owner_; }
  // The registered class name of this component ("player", "RigidBody", ...).
  const std::string& typeName() const { return *typeName_; }

  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool pendingDestroy() const { return pendingDestroy_; }
  // The kind of its class (see kinds), known once attached.
  uint32_t kind() const { return kind_; }
  uint64_t sequence() const { return sequence_; }
  // Whether it is a T (or of a class derived from T).
  template <class T>
  bool is() const {
    return kinds::matches(kinds::query<T>(), *this);
  }

  bool enabled = true;

 protected:
  // A kept copy made again from its template (Scene's spares): what the copy constructor
  // copies, and nothing of the engine's bookkeeping. A class whose copy constructor leaves a
  // member out leaves it out here too, or has no assignment (and its copies are not kept).
  Component& operator=(const Component& o) {
    Tracked::operator=(o);
    enabled = o.enabled;
    return *this;
  }

 private:
  friend class Object;
  friend class Scene;
  friend class Registry;
  Object* owner_ = nullptr;
  // One copy of each class name for the whole process (a scene holds tens of thousands of
  // components of a few dozen classes).
  const std::string* typeName_ = &kinds::noName;
  bool pendingDestroy_ = false;
  uint32_t kind_ = 0;
  uint64_t sequence_ = 0;  // order of attachment, across the process
};

namespace kinds {
inline bool matches(uint32_t q, const Component& c) {
  const auto& a = queries[q].answers;
  if (c.kind() < a.size() && a[c.kind()] >= 0) return a[c.kind()] != 0;
  return learn(q, c);
}
}  // namespace kinds

// Position, rotation and scale relative to the parent; world values are derived on demand.
// Axes as the game reads them: x right, y up, z forward.
struct TransformData {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
};

class Object : public Tracked {
 public:
  explicit Object(std::string name = "GameObject");
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  std::string name;
  std::string tag = "Untagged";

  // --- activity
  bool activeSelf() const { return active_; }
  // Cached: the answer holds until any object's activity or parent changes.
  bool activeInHierarchy() const { return activeStamp_ == hierarchyStamp_ ? activeCached_ : computeActive(); }
  void setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    ++hierarchyStamp_;
  }

  // Moves on whenever any object's activity or parent changes, or an object goes.
  static uint64_t hierarchyStamp() { return hierarchyStamp_; }

  // --- hierarchy
  Object* parent() const { return parent_.get(); }
  const std::vector<Handle<Object>>& children() const { return children_; }
  // Re-parents, keeping the world position and rotation.
  void setParent(Object* p, bool keepWorld = true);
  Object* child(std::string_view childName) const;
  // Path from the scene root, "Canvas/texto".
  std::string path() const;
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return template_; }

  // --- components
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get() const {
    const uint32_t q = kinds::query<T>();
    Component* c = components_.size() <= kSearched ? search(q, false) : remembered(q, false);
    return c ? kinds::cast<T>(c) : nullptr;
  }
  // The first live component of the given kind, or null.
  Component* getKind(uint32_t kind) const {
    return components_.size() <= kSearched ? search(kind, true) : remembered(kind, true);
  }
  // Attaches a registered component by class name; runs a behaviour's creation routine.
  Component* add(std::string_view typeName);
  template <class T>
  T* add();
  // Takes ownership of a constructed component (used by the loader and by add<T>); a copy of an
  // attached component may say its kind, which is its source's.
  Component* attach(std::unique_ptr<Component> c, std::string_view typeName, uint32_t kind = 0);
  // The same for a copy of an attached component, with its source's name and kind.
  Component* attachCopy(std::unique_ptr<Component> c, const Component& source);

  // --- transform
  // Relative to the parent. Every change goes through a setter, which marks this object's
  // world transform and its children's as out of date, so reading a world value is a lookup
  // unless something above moved since. A setter given the value already held changes nothing.
  const TransformData& localTransform() const { return local_; }
  const glm::vec3& localPosition() const { return local_.localPosition; }
  const glm::quat& localRotation() const { return local_.localRotation; }
  const glm::vec3& localScale() const { return local_.localScale; }
  void setLocalTransform(const TransformData& t);
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const { return world().matrix; }
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  // Euler angles in degrees, applied z, then x, then y.
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;
  // Moves along the object's own axes.
  void translate(const glm::vec3& local);
  // Moves in world axes.
  void translateWorld(const glm::vec3& world);
  // Rotates about the object's own axes by Euler angles in degrees.
  void rotate(const glm::vec3& degrees);
  // Turns so that the forward axis points at the target, with the given up direction.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  // Points the forward axis along dir, keeping world up; a zero vector changes nothing.
  void setForward(const glm::vec3& dir);

  uint64_t creationIndex() const { return creationIndex_; }
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Scene;
  friend class Component;
  bool active_ = true;
  bool template_ = false;
  bool pendingDestroy_ = false;
  Handle<Object> parent_;
  std::vector<Handle<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  uint64_t creationIndex_ = 0;
  // The template object this one is a copy of, if any: where it is kept for reuse once
  // destroyed. A template object holds its destroyed copies for its next ones, a chain through
  // nextSpare_, for the scene whose serial sparesOf_ is (see Scene::copyTree). A handle: the
  // template may go first (its scene torn down), and then its copies are simply destroyed.
  Handle<Object> origin_;
  std::unique_ptr<Object> spares_;
  std::unique_ptr<Object> nextSpare_;
  uint64_t sparesOf_ = 0;
  // Whether it can be made again as a copy of its origin: the same components, of classes
  // that can be assigned.
  bool fitsOrigin() const;
  // Puts a kept copy in the state of a new one (Scene::copyTree goes on from there).
  void remake(const Object& source, Scene& scene, uint64_t creation);
  // Makes the component at `index`, kept, what a copy of source attached here would be.
  void reattach(size_t index, const Component& source, const ClassInfo& info);
  // Goes as a destroyed object goes: every handle to it and its components absent.
  void retire();

  // Components are looked up by walking them, up to this many; an object with more keeps what
  // it was asked (until a component comes or goes), so that a rule asking a crowded object for
  // what it lacks every frame pays once, not once per component per frame.
  static constexpr size_t kSearched = 8;
  // The first live component a query (or, with byKind, a kind) matches, or null.
  Component* search(uint32_t key, bool byKind) const {
    for (auto& c : components_)
      if (!c->pendingDestroy_ && (byKind ? c->kind_ == key : kinds::matches(key, *c))) return c.get();
    return nullptr;
  }
  Component* remembered(uint32_t key, bool byKind) const;
  // Called whenever a component is attached, is marked to go or goes.
  void componentsChanged() { answers_.clear(); }
  struct Answer {
    uint32_t key;
    bool byKind;
    Component* found;
  };
  mutable std::vector<Answer> answers_;

  // Any change of activity or parent anywhere ends every cached activeInHierarchy.
  static inline uint64_t hierarchyStamp_ = 1;
  bool computeActive() const;
  mutable uint64_t activeStamp_ = 0;
  mutable bool activeCached_ = false;

  TransformData local_;
  // The world matrix and rotation, rebuilt from the parent's on the first read after this
  // object or one above it moved. Whenever an object is out of date so is everything below
  // it, which lets a change stop marking at a child already marked.
  struct World {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const World& world() const;
  void moved();
  mutable World world_;
  mutable bool worldStale_ = true;
};

// Quaternion from Euler angles in degrees, applied z, then x, then y.
glm::quat eulerToQuat(const glm::vec3& degrees);
// Inverse of eulerToQuat, each angle in [0, 360).
glm::vec3 quatToEuler(const glm::quat& q);

}  // namespace eng

#include "registry.hpp"
#include "registry_impl.hpp"

namespace eng {
inline Prefab::operator bool() const { return static_cast<bool>(root); }

template <class T>
T* Object::add() {
  return static_cast<T*>(add(Registry::instance().nameOf<T>()));
}
}  // namespace eng
