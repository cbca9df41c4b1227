#pragma once
// A scene: the live objects in creation order, the templates that can be copied into it,
// and the queue of destroys that take effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour.hpp"
#include "object.hpp"
#include "physics.hpp"

namespace eng {

struct UiOrderCache;

class Scene {
 public:
  explicit Scene(std::string name = "");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Tells this scene from every other made in the process, a reload of the same name included.
  uint64_t serial() const { return serial_; }

  // Creates an empty live object, optionally under a parent.
  Object* create(const std::string& name, Object* parent = nullptr);
  // Creates an object of a template tree (not live: never updated, never found).
  Object* createTemplate(const std::string& name, Object* parent = nullptr);
  // Copies a template (or any object tree) into the scene at a world position and rotation.
  // References inside the tree to its own parts point at the copy's parts. The all-zero
  // quaternion means no rotation.
  Object* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
  Object* instantiate(Object& source, const glm::vec3& position, const glm::quat& rotation);

  // Copies a tree under parent (live or as a template part) with references remapped,
  // without running awake; the loader uses it for objects built from templates.
  Object* copy(Object& source, Object* parent, bool asTemplate);

  // Deferred: the object (with its children) or component goes at the end of the frame.
  void destroy(Object* o);
  void destroy(Component* c);
  // Ends the frame's destroys.
  void flushDestroys();

  Object* find(std::string_view name) const;      // first active live object with that name
  Object* findPath(std::string_view path) const;  // "Canvas/texto"
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  Object* findTemplate(std::string_view name) const;

  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  const std::vector<std::unique_ptr<Object>>& templates() const { return templates_; }
  // Behaviours in creation order; entries may be absent after a destroy.
  const std::vector<Handle<Behaviour>>& behaviours() const { return behaviours_; }
  // The behaviours not started yet, in creation order (with some that are gone or started,
  // which the frame's start phase drops as it passes them).
  std::vector<Handle<Behaviour>>& unstarted() { return unstarted_; }
  // All live components of type T on active objects, in creation order.
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Component* c : listOf(kinds::query<T>()))
      if (!c->pendingDestroy() && c->ownerPtr()->activeInHierarchy()) out.push_back(kinds::cast<T>(c));
    return out;
  }
  // The components all<T>() lists, one at a time, without making the list: for what runs every
  // frame. f must neither attach nor destroy components.
  template <class T, class F>
  void forAll(F&& f) const {
    for (Component* c : listOf(kinds::query<T>()))
      if (!c->pendingDestroy() && c->ownerPtr()->activeInHierarchy()) f(*kinds::cast<T>(c));
  }
  // Every component of the scene's live objects that a query (kinds::query<T>()) matches, in
  // the order of their objects' creation and then of their attachment, active or not, with
  // those being destroyed until the end of the frame. Kept up to date from the first ask on;
  // a component attached or destroyed while it is walked invalidates it.
  const std::vector<Component*>& listOf(uint32_t query) const;
  template <class T>
  const std::vector<Component*>& listOf() const {
    return listOf(kinds::query<T>());
  }

  PhysicsWorld& physics() { return physics_; }

  // A template the scene's rules may copy while it runs (the loader says so of every template
  // a Prefab field names): a kept copy of each of its objects is made ahead, over the scene's
  // first frames, so that its copies come later from those and allocate nothing.
  void expectCopies(Object& templateRoot);
  // Makes some of the copies expected, at most an even share of them a frame so that all are
  // made within kPrepareFrames frames. The engine calls it at the end of every frame.
  void prepareCopies();
  static constexpr size_t kPrepareFrames = 30;
  static constexpr size_t kSparesAhead = 2;

  // For uiDrawOrder (ui.hpp): what it keeps for this scene, and a count that moves on whenever a
  // UIRect is attached to a live object or marked to go.
  UiOrderCache& uiOrderCache() const;
  uint64_t uiRectStamp() const { return uiRects_; }

  // Runs awake on the components of a newly built or copied tree. The loader calls this once
  // every reference is resolved.
  void awaken(Object& root);
  // The frame from which newly created behaviours may start.
  void setEligibleFrame(uint64_t f) { eligibleFrame_ = f; }

 private:
  friend class Object;
  void registerComponent(Component* c);
  Object* copyTree(Object& src, Object* parent, std::vector<std::pair<Object*, Object*>>& map, bool asTemplate);
  // A destroyed copy of src kept for reuse, put in the state of a new one, or null.
  Object* reuse(Object& src, Object* parent);
  // The end of a destroyed object: a copy of a template is kept for the next copy of its
  // template object, anything else goes.
  void dispose(std::unique_ptr<Object>& o);
  void keepSpare(Object& origin, std::unique_ptr<Object> spare);
  // A kept copy of the template object made ahead (without its children), if it has none.
  void makeSpare(Object& src);
  // Once every copy expected is made: room in the scene's lists for all of them live at once.
  void reserveForCopies();
  void unlink(Object* o);
  std::string name_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Handle<Behaviour>> behaviours_;
  std::vector<Handle<Behaviour>> unstarted_;
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  // Working lists kept between copies and destroys, so that those allocate no lists.
  std::vector<std::pair<Object*, Object*>> copyMap_;
  std::vector<Object*> destroyStack_;
  std::vector<Handle<Object>> awakenStack_;
  // The templates expected to be copied, the objects of them not given a spare yet (a stack),
  // and how many to make a frame (known at the first frame).
  std::vector<Object*> expected_;
  std::vector<Object*> toPrepare_;
  size_t prepareShare_ = 0;
  std::vector<Object*> prepared_;  // the template objects given a kept copy, until the room is made
  // Component lists by query, built on the first ask (null until then).
  mutable std::vector<std::unique_ptr<std::vector<Component*>>> lists_;
  PhysicsWorld physics_;
  mutable std::unique_ptr<UiOrderCache> uiOrder_;
  uint64_t uiRects_ = 1;
  uint64_t eligibleFrame_ = 0;
  uint64_t nextCreation_ = 1;
  uint64_t serial_;
  static inline uint64_t serials_ = 0;
};

}  // namespace eng
