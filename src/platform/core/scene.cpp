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
  // Children may be added by an awake routine; iterate over a copy.
  auto kids = root.children_;
  for (auto& h : kids)
    if (Object* k = h.get()) awaken(*k);
}

Object* Scene::copyTree(Object& src, Object* parent, std::vector<std::pair<Object*, Object*>>& map, bool asTemplate) {
  Object* dst = asTemplate ? createTemplate(src.name, parent) : create(src.name, parent);
  dst->tag = src.tag;
  dst->setActive(src.active_);
  dst->setLocalTransform(src.localTransform());
  map.emplace_back(&src, dst);
  // Their lists at their size at once, rather than grown an entry at a time.
  dst->components_.reserve(src.components_.size());
  dst->children_.reserve(src.children_.size());
  auto& reg = Registry::instance();
  for (auto& c : src.components_) {
    if (c->pendingDestroy_) continue;
    const ClassInfo* info = reg.classOf(*c);
    if (!info) continue;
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
  if (any)
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return p->pendingDestroy_; }),
                   objects_.end());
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
