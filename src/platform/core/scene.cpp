#include "scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "components.hpp"
#include "ui.hpp"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)), serial_(++serials_) {}

Scene::~Scene() {
  lists_.clear();
  // Objects may hold handles to each other; handles make the order irrelevant.
  objects_.clear();
  templates_.clear();
}

Object* Scene::create(const std::string& name, Object* parent) {
  auto o = std::make_unique<Object>(name);
  o->scene_ = this;
  o->creationIndex_ = nextCreation_++;
  Object* raw = o.get();
  objects_.push_back(std::move(o));
  if (parent) raw->setParent(parent, false);
  return raw;
}

Object* Scene::createTemplate(const std::string& name, Object* parent) {
  auto o = std::make_unique<Object>(name);
  o->scene_ = this;
  o->template_ = true;
  Object* raw = o.get();
  templates_.push_back(std::move(o));
  if (parent) raw->setParent(parent, false);
  return raw;
}

namespace {
// Scene order: objects by creation, then components by attachment.
bool before(const Component* a, const Component* b) {
  uint64_t oa = a->ownerPtr()->creationIndex(), ob = b->ownerPtr()->creationIndex();
  return oa != ob ? oa < ob : a->sequence() < b->sequence();
}
}  // namespace

const std::vector<Component*>& Scene::listOf(uint32_t query) const {
  if (lists_.size() <= query) lists_.resize(query + 1);
  auto& slot = lists_[query];
  if (!slot) {
    slot = std::make_unique<std::vector<Component*>>();
    for (auto& o : objects_)
      for (auto& c : o->components_)
        if (kinds::matches(query, *c)) slot->push_back(c.get());
  }
  return *slot;
}

UiOrderCache& Scene::uiOrderCache() const {
  if (!uiOrder_) uiOrder_ = std::make_unique<UiOrderCache>();
  return *uiOrder_;
}

void Scene::registerComponent(Component* c) {
  if (c->is<UIRect>()) ++uiRects_;
  if (c->is<Behaviour>()) {
    auto* b = static_cast<Behaviour*>(c);
    b->eligibleFrame_ = eligibleFrame_;
    behaviours_.push_back(b);
    unstarted_.push_back(b);
  }
  for (uint32_t q = 0; q < lists_.size(); ++q) {
    auto* list = lists_[q].get();
    if (!list || !kinds::matches(q, *c)) continue;
    // Usually the newest object's: at the end; a component added to an older object goes
    // to its object's place.
    if (list->empty() || before(list->back(), c))
      list->push_back(c);
    else
      list->insert(std::upper_bound(list->begin(), list->end(), c, before), c);
  }
}

void Scene::awaken(Object& root) {
  if (root.template_) return;
  for (auto& c : root.components_) {
    if (c->is<Behaviour>()) static_cast<Behaviour*>(c.get())->awake();
    if (c->is<AudioSource>())
      if (auto* a = static_cast<AudioSource*>(c.get()); a->playOnAwake) a->play();
  }
  // Over the children it has now: an awake routine may add or move children. They wait on a
  // stack kept by the scene (each level's above its parent's), not in a copy of the list.
  auto& stack = awakenStack_;
  const size_t from = stack.size();
  stack.insert(stack.end(), root.children_.begin(), root.children_.end());
  const size_t to = stack.size();
  for (size_t i = from; i < to; ++i)
    if (Object* k = stack[i].get()) awaken(*k);
  stack.resize(from);
}

// A copy of a template is made, goes behind the runner and is destroyed, and another copy of
// the same template is made a few seconds later (street segments, sounds, pickups): the
// destroyed copy's objects are kept, each by the template object it copies, and the next copy
// of that object is made in them. A kept copy is made exactly as a new one (the same steps in
// the same order: a new identity, every field assigned from the template, the engine's
// bookkeeping as new, behaviours not started), without allocating what it already has.
Object* Scene::reuse(Object& src, Object* parent) {
  if (src.sparesOf_ != serial_ || !src.spares_) return nullptr;
  std::unique_ptr<Object> o = std::move(src.spares_);
  src.spares_ = std::move(o->nextSpare_);
  // The template changed since (a component added to it): made new instead.
  if (!o->fitsOrigin()) return nullptr;
  Object* raw = o.get();
  raw->remake(src, *this, nextCreation_++);
  objects_.push_back(std::move(o));
  if (parent) raw->setParent(parent, false);
  return raw;
}

void Scene::keepSpare(Object& origin, std::unique_ptr<Object> spare) {
  // Spares another scene left on a template it shares with this one are that scene's.
  if (origin.sparesOf_ != serial_) {
    origin.spares_.reset();
    origin.sparesOf_ = serial_;
  }
  spare->nextSpare_ = std::move(origin.spares_);
  origin.spares_ = std::move(spare);
}

void Scene::dispose(std::unique_ptr<Object>& p) {
  if (!p) return;
  Object* origin = p->origin_.get();
  if (!origin || !p->fitsOrigin()) {
    p.reset();
    return;
  }
  p->retire();
  for (auto& c : p->components_)
    if (c->is<Behaviour>()) static_cast<Behaviour&>(*c).started_ = false;
  keepSpare(*origin, std::move(p));
}

void Scene::makeSpare(Object& src) {
  if (src.sparesOf_ == serial_) {
    size_t n = 0;
    for (const Object* o = src.spares_.get(); o; o = o->nextSpare_.get()) ++n;
    if (n >= kSparesAhead) return;
  }
  auto o = std::make_unique<Object>(src.name);
  o->tag = src.tag;
  o->scene_ = this;
  o->origin_ = &src;
  o->components_.reserve(src.components_.size());
  o->children_.reserve(src.children_.size());
  auto& reg = Registry::instance();
  for (auto& c : src.components_) {
    if (c->pendingDestroy_) continue;
    const ClassInfo* info = reg.classOf(*c);
    if (!info || !info->assign) return;  // its copies cannot be kept
    std::unique_ptr<Component> copy = info->clone(*c);
    copy->owner_ = o.get();
    copy->typeName_ = c->typeName_;
    copy->kind_ = c->kind_;
    o->components_.push_back(std::move(copy));
  }
  o->retire();
  keepSpare(src, std::move(o));
  prepared_.push_back(&src);
}

void Scene::reserveForCopies() {
  // The kept copies are made so that that many copies may be live at once: the scene's lists
  // get room for all of them now, so that the copies made from them later grow no list.
  size_t behaviours = 0, colliders = 0;
  for (const Object* src : prepared_)
    for (auto& c : src->components_) {
      behaviours += c->is<Behaviour>();
      colliders += c->is<Collider>();
    }
  physics_.reserveColliders(colliders);
  objects_.reserve(objects_.size() + prepared_.size());
  behaviours_.reserve(behaviours_.size() + behaviours);
  unstarted_.reserve(unstarted_.size() + behaviours);
  destroyObjects_.reserve(destroyObjects_.size() + prepared_.size());
  destroyStack_.reserve(destroyStack_.size() + prepared_.size());
  for (uint32_t q = 0; q < lists_.size(); ++q) {
    auto* list = lists_[q].get();
    if (!list) continue;
    size_t more = 0;
    for (const Object* src : prepared_)
      for (auto& c : src->components_) more += kinds::matches(q, *c);
    list->reserve(list->size() + more);
  }
  prepared_.clear();
  prepared_.shrink_to_fit();
}

void Scene::expectCopies(Object& templateRoot) {
  if (!templateRoot.template_) return;
  expected_.push_back(&templateRoot);
  prepareShare_ = 0;
}

void Scene::prepareCopies() {
  if (expected_.empty() && toPrepare_.empty()) return;
  if (prepareShare_ == 0) {
    // Each template once, however many fields name it, and every object in it.
    std::sort(expected_.begin(), expected_.end());
    expected_.erase(std::unique(expected_.begin(), expected_.end()), expected_.end());
    for (Object* root : expected_) {
      const size_t from = toPrepare_.size();
      toPrepare_.push_back(root);
      for (size_t i = from; i < toPrepare_.size(); ++i)
        for (auto& h : toPrepare_[i]->children_)
          if (Object* k = h.get()) toPrepare_.push_back(k);
    }
    for (size_t n = toPrepare_.size(), k = 1; k < kSparesAhead; ++k)
      toPrepare_.insert(toPrepare_.end(), toPrepare_.begin(), toPrepare_.begin() + n);
    expected_.clear();
    prepareShare_ = std::max<size_t>(1, (toPrepare_.size() + kPrepareFrames - 1) / kPrepareFrames);
  }
  for (size_t n = 0; n < prepareShare_ && !toPrepare_.empty(); ++n) {
    Object* src = toPrepare_.back();
    toPrepare_.pop_back();
    makeSpare(*src);
  }
  if (toPrepare_.empty()) {
    toPrepare_.shrink_to_fit();
    reserveForCopies();
  }
}

Object* Scene::copyTree(Object& src, Object* parent, std::vector<std::pair<Object*, Object*>>& map, bool asTemplate) {
  const bool copiesTemplate = !asTemplate && src.template_;
  Object* kept = copiesTemplate ? reuse(src, parent) : nullptr;
  Object* dst = kept ? kept : asTemplate ? createTemplate(src.name, parent) : create(src.name, parent);
  if (copiesTemplate) dst->origin_ = &src;
  dst->tag = src.tag;
  dst->setActive(src.active_);
  dst->setLocalTransform(src.localTransform());
  map.emplace_back(&src, dst);
  // Their lists at their size at once, rather than grown an entry at a time.
  dst->components_.reserve(src.components_.size());
  dst->children_.reserve(src.children_.size());
  auto& reg = Registry::instance();
  size_t index = 0;
  for (auto& c : src.components_) {
    if (c->pendingDestroy_) continue;
    const ClassInfo* info = reg.classOf(*c);
    if (!info) continue;
    if (kept)
      kept->reattach(index++, *c, *info);
    else
      dst->attachCopy(info->clone(*c), *c);
  }
  // By index over the children it had when the copy began: a copy made under its own source
  // adds a child to it meanwhile.
  const size_t kids = src.children_.size();
  for (size_t i = 0; i < kids; ++i)
    if (Object* k = src.children_[i].get()) copyTree(*k, dst, map, asTemplate);
  return dst;
}

namespace {
// Points references at parts of the copied tree to the copy's parts. The source's parts and
// their copies are looked up in sorted lists, kept between copies so that a copy allocates
// nothing for them once they have grown.
struct CopyMaps {
  std::vector<std::pair<Object*, Object*>> objects;
  // A component of the source tree and its copy: the copy's list is the source's in order,
  // without the source's components that were being destroyed.
  std::vector<std::pair<Component*, Component*>> components;
};

template <class K, class V>
const std::pair<K*, V*>* lookUp(const std::vector<std::pair<K*, V*>>& sorted, const K* key) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                             [](const std::pair<K*, V*>& e, const K* k) { return std::less<const K*>()(e.first, k); });
  return it != sorted.end() && it->first == key ? &*it : nullptr;
}

void remapReferences(const std::vector<std::pair<Object*, Object*>>& map) {
  static CopyMaps maps;
  auto& objects = maps.objects;
  auto& components = maps.components;
  objects.assign(map.begin(), map.end());
  components.clear();
  for (auto& [from, to] : map) {
    size_t di = 0;
    for (auto& sc : from->components()) {
      if (sc->pendingDestroy()) continue;
      components.emplace_back(sc.get(), di < to->components().size() ? to->components()[di].get() : nullptr);
      ++di;
    }
  }
  auto byKey = [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); };
  std::sort(objects.begin(), objects.end(), byKey);
  std::sort(components.begin(), components.end(), byKey);
  auto mapObject = [&](Object* o) -> Object* {
    auto* e = lookUp(objects, o);
    return e ? e->second : o;
  };
  auto mapComponent = [&](Component* c) -> Component* {
    if (!c) return c;
    if (!lookUp(objects, c->ownerPtr())) return c;
    auto* e = lookUp(components, c);
    return e ? e->second : nullptr;
  };
  auto& reg = Registry::instance();
  for (auto& [from, to] : map) {
    (void)from;
    for (auto& c : to->components()) {
      const ClassInfo* info = reg.classOf(*c);
      if (!info) continue;
      for (auto& f : info->fields) {
        switch (f.kind) {
          case FieldKind::ObjectRef: {
            auto* h = static_cast<Handle<Object>*>(f.ptr(*c));
            *h = mapObject(h->get());
            break;
          }
          case FieldKind::ObjectRefList: {
            auto* v = static_cast<std::vector<Handle<Object>>*>(f.ptr(*c));
            for (auto& h : *v) h = mapObject(h.get());
            break;
          }
          case FieldKind::ComponentRef:
          case FieldKind::ComponentRefList: {
            size_t n = f.refCount(*c);
            for (size_t i = 0; i < n; ++i) f.setRef(*c, i, mapComponent(f.getRef(*c, i)));
            break;
          }
          default:
            break;
        }
      }
    }
  }
}
}  // namespace

Object* Scene::copy(Object& source, Object* parent, bool asTemplate) {
  auto& map = copyMap_;
  map.clear();
  Object* root = copyTree(source, parent, map, asTemplate);
  remapReferences(map);
  return root;
}

Object* Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
  Object* src = prefab.root.get();
  if (!src) return nullptr;
  return instantiate(*src, position, rotation);
}

Object* Scene::instantiate(Object& source, const glm::vec3& position, const glm::quat& rotation) {
  // Free again once the references are remapped, before any awake routine may copy more.
  auto& map = copyMap_;
  map.clear();
  Object* root = copyTree(source, nullptr, map, false);
  remapReferences(map);
  root->setPosition(position);
  bool zero = rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 0;
  root->setRotation(zero ? glm::quat(1, 0, 0, 0) : rotation);
  awaken(*root);
  return root;
}

void Scene::destroy(Object* o) {
  if (!o || o->pendingDestroy_ || o->template_) return;
  o->pendingDestroy_ = true;
  destroyObjects_.push_back(o);
}

void Scene::destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  if (c->owner_) c->owner_->componentsChanged();
  // Found no more from now on (get skips what is marked to go): the UI order changes now.
  if (c->is<UIRect>()) ++uiRects_;
  destroyComponents_.push_back(c);
}

void Scene::unlink(Object* o) {
  if (Object* p = o->parent_.get()) {
    auto& s = p->children_;
    s.erase(std::remove_if(s.begin(), s.end(), [o](const Handle<Object>& h) { return h.get() == o; }), s.end());
  }
  o->parent_ = nullptr;
  o->moved();  // its world is its own now
  ++Object::hierarchyStamp_;
}

void Scene::flushDestroys() {
  if (destroyObjects_.empty() && destroyComponents_.empty()) return;
  // Mark whole subtrees, and every component that goes with them, before anything goes, so
  // that the component lists drop what goes in one pass each.
  std::vector<Object*>& stack = destroyStack_;
  stack.clear();
  for (auto& h : destroyObjects_)
    if (Object* o = h.get()) {
      unlink(o);
      stack.push_back(o);
    }
  destroyObjects_.clear();
  bool any = !stack.empty();
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    for (auto& c : o->components_) c->pendingDestroy_ = true;
    o->componentsChanged();
    for (auto& k : o->children_)
      if (Object* c = k.get()) stack.push_back(c);
  }
  for (auto& list : lists_)
    if (list)
      list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return c->pendingDestroy_; }),
                  list->end());

  for (auto& h : destroyComponents_) {
    Component* c = h.get();
    if (!c) continue;
    Object* owner = c->owner_;
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    owner->componentsChanged();
  }
  destroyComponents_.clear();
  if (any) {
    // std::remove_if's own steps, each object that goes disposed of where remove_if would
    // have destroyed it (when a later one is moved over it, or in the tail), so that objects
    // go in the same order whether they are kept or not.
    auto keepHere = std::find_if(objects_.begin(), objects_.end(), [](const auto& p) { return p->pendingDestroy_; });
    for (auto it = keepHere; it != objects_.end(); ++it) {
      if ((*it)->pendingDestroy_) continue;
      dispose(*keepHere);
      *keepHere = std::move(*it);
      ++keepHere;
    }
    for (auto it = keepHere; it != objects_.end(); ++it) dispose(*it);
    objects_.erase(keepHere, objects_.end());
  }
  behaviours_.erase(
      std::remove_if(behaviours_.begin(), behaviours_.end(), [](const Handle<Behaviour>& h) { return !h; }),
      behaviours_.end());
}

Object* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

Object* Scene::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent_ || o->name != first) continue;
    Object* cur = o.get();
    size_t pos = slash;
    while (cur && pos != std::string_view::npos) {
      size_t next = path.find('/', pos + 1);
      cur = cur->child(path.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1));
      pos = next;
    }
    if (cur) return cur;
  }
  return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy() && !o->pendingDestroy_) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy() && !o->pendingDestroy_) out.push_back(o.get());
  return out;
}

Object* Scene::findTemplate(std::string_view name) const {
  for (auto& o : templates_)
    if (!o->parent_ && o->name == name) return o.get();
  return nullptr;
}

}  // namespace eng
