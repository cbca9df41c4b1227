/*
 * Gives scene objects their place in a parent-child tree, their components and a lazily computed
 * world transform. Component classes are turned into small numbers, so that finding a component on
 * an object compares integers once each class has been asked about. Transform setters change only
 * local values and mark the object and those below it stale; the next world read rebuilds matrices
 * from the nearest fresh ancestor down. Activity is cached against one stamp shared by all
 * objects, which changes of parent or activity move on. A destroyed copy of a template can also be
 * retired and later remade in place, which repeats by hand what construction and attachment do.
 */
#include "object.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "behaviour.hpp"
#include "components.hpp"
#include "scene.hpp"

namespace eng {

namespace kinds {
namespace {
std::unordered_map<std::type_index, uint32_t>& table() {
  static std::unordered_map<std::type_index, uint32_t> t;
  return t;
}
uint64_t nextSequence = 1;
}  // namespace

// The new number is worked out before the insertion, so the first class gets 1 and the next 2,
// leaving 0 to mean no kind. A class already in the table keeps its number, since try_emplace then
// changes nothing.
uint32_t of(std::type_index t) {
  auto& tb = table();
  auto [it, fresh] = tb.try_emplace(t, static_cast<uint32_t>(tb.size() + 1));
  return it->second;
}

// Elements of a std::set never move, so the reference stays good for the life of the process.
// Equal names share one address, which lets fitsOrigin compare names by pointer.
const std::string& nameOf(std::string_view typeName) {
  static std::set<std::string, std::less<>> names;
  auto it = names.find(typeName);
  if (it == names.end()) it = names.emplace(typeName).first;
  return *it;
}

// The index returned is the query's lasting identity, so entries are only appended here, never
// reordered.
uint32_t addQuery(bool (*test)(const Component&)) {
  queries.push_back({test, {}});
  return static_cast<uint32_t>(queries.size() - 1);
}

bool learn(uint32_t q, const Component& c) {
  Query& query = queries[q];
  bool yes = query.test(c);
  // A component not attached yet has no kind: answer without learning.
  if (c.kind() == 0) return yes;
  // A first question about kind 5 grows an empty list to six entries, all -1 (not asked) until the
  // next line fills the sixth.
  if (query.answers.size() <= c.kind()) query.answers.resize(c.kind() + 1, -1);
  query.answers[c.kind()] = yes ? 1 : 0;
  return yes;
}
}  // namespace kinds

bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
  // Components go first, while their object still exists.
  componentsChanged();
  components_.clear();
  // Its children, if any outlive it, lose their parent and so their place in the world.
  ++hierarchyStamp_;
  for (auto& h : children_)
    if (Object* c = h.get()) c->moved();
}

// Asks the parent through its own cache, so the walk up stops at the first ancestor already worked
// out under the current stamp.
bool Object::computeActive() const {
  const Object* p = parent_.get();
  activeCached_ = active_ && (!p || p->activeInHierarchy());
  activeStamp_ = hierarchyStamp_;
  return activeCached_;
}

namespace {
// Bit for bit, so that -0 and 0 (which can turn out differently further on) count as changes.
template <class T>
bool sameBits(const T& a, const T& b) {
  // The comparison goes word by word, so a type must be a whole number of 32-bit words: a
  // TransformData is 3 + 4 + 3 floats, hence 10 words. Comparing bits also makes an unchanged NaN
  // count as equal, which == would not.
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  constexpr size_t n = sizeof(T) / sizeof(uint32_t);
  uint32_t x[n], y[n];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  uint32_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}
}  // namespace

void Object::moved() {
  if (worldStale_) return;  // and so is everything below
  worldStale_ = true;
  for (auto& h : children_)
    if (Object* c = h.get()) c->moved();
}

void Object::setLocalTransform(const TransformData& t) {
  if (sameBits(local_, t)) return;
  local_ = t;
  moved();
}

void Object::setLocalPosition(const glm::vec3& p) {
  if (sameBits(local_.localPosition, p)) return;
  local_.localPosition = p;
  moved();
}

void Object::setLocalRotation(const glm::quat& q) {
  if (sameBits(local_.localRotation, q)) return;
  local_.localRotation = q;
  moved();
}

void Object::setLocalScale(const glm::vec3& s) {
  if (sameBits(local_.localScale, s)) return;
  local_.localScale = s;
  moved();
}

const Object::World& Object::world() const {
  if (!worldStale_) return world_;
  // The same products as a walk up the parents would make, so the values are the same.
  if (const Object* p = parent_.get()) {
    // Refreshes the parent first, and through it any stale ancestor. This keeps the rule moved()
    // relies on when it stops early: no object is fresh while one above it is stale.
    const World& pw = p->world();
    world_.matrix = pw.matrix * localMatrix();
    world_.rotation = pw.rotation * local_.localRotation;
  } else {
    world_.matrix = localMatrix();
    world_.rotation = local_.localRotation;
  }
  worldStale_ = false;
  return world_;
}

void Object::setParent(Object* p, bool keepWorld) {
  // The world values must be read before the links change, because afterwards they would be
  // derived from the new parent. Scale is not kept: the local scale stays and the new parent's
  // applies.
  const glm::vec3 wp = keepWorld ? position() : glm::vec3(0.0f);
  const glm::quat wr = keepWorld ? rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (Object* old = parent_.get()) {
    auto& siblings = old->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == this) {
        siblings.erase(siblings.begin() + static_cast<long>(i));
        break;
      }
  }
  parent_ = p;
  ++hierarchyStamp_;
  if (p) p->children_.push_back(this);
  moved();
  if (keepWorld) {
    // Solves for the local values under the new parent: with an unturned, unscaled parent at (10,
    // 0, 0), an object that stood at (12, 0, 0) gets local position (2, 0, 0).
    setPosition(wp);
    setRotation(wr);
  }
}

Object* Object::child(std::string_view childName) const {
  for (auto& h : children_)
    if (Object* c = h.get(); c && c->name == childName) return c;
  return nullptr;
}

std::string Object::path() const {
  std::string p = name;
  for (const Object* o = parent_.get(); o; o = o->parent_.get()) p = o->name + "/" + p;
  return p;
}

Component* Object::add(std::string_view typeName) {
  const ClassInfo* info = Registry::instance().find(typeName);
  if (!info) throw std::runtime_error("unknown component class \"" + std::string(typeName) + "\"");
  Component* c = attach(info->make(), typeName);
  // awake and play run only after attach, so the component already has its owner and can be found
  // on it. Components of a template object are set up but never started here.
  if (!template_) {
    if (c->is<Behaviour>()) static_cast<Behaviour*>(c)->awake();
    if (c->is<AudioSource>())
      if (auto* a = static_cast<AudioSource*>(c); a->playOnAwake) a->play();
  }
  return c;
}

Component* Object::attachCopy(std::unique_ptr<Component> c, const Component& source) {
  c->typeName_ = source.typeName_;
  return attach(std::move(c), {}, source.kind_);
}

Component* Object::attach(std::unique_ptr<Component> c, std::string_view typeName, uint32_t kind) {
  c->owner_ = this;
  // attachCopy passes no name, so the one it took from the source stands.
  if (!typeName.empty() || c->typeName_ == &kinds::noName) c->typeName_ = &kinds::nameOf(typeName);
  Component& attached = *c;
  // typeid of a reference to a polymorphic object gives its concrete class, not Component. A copy
  // brings its source's kind and skips the table lookup.
  c->kind_ = kind != 0 ? kind : kinds::of(typeid(attached));
  c->sequence_ = kinds::nextSequence++;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Needed on arrival too: a remembered "none found" may no longer be true.
  componentsChanged();
  if (scene_ && !template_) scene_->registerComponent(raw);
  return raw;
}

// Walks the origin's live components in step with this object's. If the origin holds A, B and C
// with B marked to go, a copy with A and C fits, while A alone or A, C and D does not. Order
// matters as well, since reattach works by index.
bool Object::fitsOrigin() const {
  const Object* origin = origin_.get();
  if (!origin) return false;
  auto& reg = Registry::instance();
  size_t i = 0;
  for (auto& from : origin->components_) {
    if (from->pendingDestroy_) continue;
    if (i >= components_.size()) return false;
    const Component& c = *components_[i++];
    if (c.kind_ != from->kind_ || c.typeName_ != from->typeName_) return false;
    const ClassInfo* info = reg.classOf(c);
    if (!info || !info->assign) return false;
  }
  return i == components_.size();
}

// Unlike the destructor, this leaves the components in their slots, where reattach can assign to
// them later.
void Object::retire() {
  // As the destructor goes: the components first, in order, then the object.
  componentsChanged();
  for (auto& c : components_) c->retire();
  ++hierarchyStamp_;
  for (auto& h : children_)
    if (Object* c = h.get()) c->moved();
  Tracked::retire();
}

void Object::remake(const Object& source, Scene& scene, uint64_t creation) {
  revive();
  name = source.name;
  tag = source.tag;
  active_ = true;
  template_ = false;
  pendingDestroy_ = false;
  parent_ = nullptr;
  children_.clear();
  scene_ = &scene;
  creationIndex_ = creation;
  answers_.clear();
  // The shared stamp starts at 1 and only grows, so 0 forces the first activity question to be
  // computed.
  activeStamp_ = 0;
  activeCached_ = false;
  local_ = TransformData{};
  world_ = World{};
  worldStale_ = true;
}

// Owner, kind and class name are left as they are, so the kept component must already match source
// in class and name, as fitsOrigin checks. The fresh sequence number places it in attachment order
// as a new component would be.
void Object::reattach(size_t index, const Component& source, const ClassInfo& info) {
  Component& c = *components_[index];
  info.assign(c, source);
  c.revive();
  c.pendingDestroy_ = false;
  c.sequence_ = kinds::nextSequence++;
  componentsChanged();
  if (scene_ && !template_) scene_->registerComponent(&c);
}

// Kinds and queries are numbered separately, so kind 3 and query 3 are different questions and
// byKind is part of the key. A null result is stored too, which spares repeated searches for
// something absent.
Component* Object::remembered(uint32_t key, bool byKind) const {
  for (const Answer& a : answers_)
    if (a.key == key && a.byKind == byKind) return a.found;
  Component* found = search(key, byKind);
  answers_.push_back({key, byKind, found});
  return found;
}

// A point is scaled first, then turned, then moved. With scale 2, a 90 degree turn about y and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
glm::mat4 Object::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), local_.localPosition);
  m *= glm::mat4_cast(local_.localRotation);
  m = glm::scale(m, local_.localScale);
  return m;
}

glm::vec3 Object::position() const {
  if (Object* p = parent_.get()) return glm::vec3(p->world().matrix * glm::vec4(local_.localPosition, 1.0f));
  return local_.localPosition;
}

void Object::setPosition(const glm::vec3& world) {
  if (Object* p = parent_.get())
    setLocalPosition(glm::vec3(glm::inverse(p->world().matrix) * glm::vec4(world, 1.0f)));
  else
    setLocalPosition(world);
}

glm::quat Object::rotation() const {
  if (Object* p = parent_.get()) return p->world().rotation * local_.localRotation;
  return local_.localRotation;
}

void Object::setRotation(const glm::quat& world) {
  if (Object* p = parent_.get())
    setLocalRotation(glm::normalize(glm::inverse(p->world().rotation) * world));
  else
    setLocalRotation(glm::normalize(world));
}

glm::vec3 Object::eulerAngles() const { return quatToEuler(rotation()); }
void Object::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }
glm::vec3 Object::localEulerAngles() const { return quatToEuler(local_.localRotation); }
void Object::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

// Multiplies the scales axis by axis and ignores the rotations between levels. Under a parent
// scaled (2, 1, 1), a child turned 90 degrees about z still reports x doubled, though its own y
// axis is the one stretched.
glm::vec3 Object::lossyScale() const {
  glm::vec3 s = local_.localScale;
  for (Object* p = parent_.get(); p; p = p->parent_.get()) s *= p->local_.localScale;
  return s;
}

glm::vec3 Object::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Object::right() const { return rotation() * glm::vec3(1, 0, 0); }

// The offset is turned but not scaled, so a step of 1 covers one world unit whatever the object's
// scale.
void Object::translate(const glm::vec3& local) { setPosition(position() + rotation() * local); }
void Object::translateWorld(const glm::vec3& world) { setPosition(position() + world); }

namespace {
// eulerToQuat for the turns asked for last. Spinning things turn by the same angles frame
// after frame (a rate times a fixed delta), and the quaternion of an angle is the same every
// time it is made, so it is made once per angle while that angle keeps coming.
const glm::quat& turnOf(const glm::vec3& degrees) {
  struct Turn {
    bool known = false;
    glm::vec3 degrees{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
  };
  static std::array<Turn, 4> turns;
  static size_t next = 0;
  for (const Turn& t : turns)
    if (t.known && sameBits(t.degrees, degrees)) return t.q;
  // Slots are reused in turn, so a fifth distinct angle replaces the oldest entry. The returned
  // reference is good only until its slot is overwritten; rotate uses it at once.
  Turn& t = turns[next];
  next = (next + 1) % turns.size();
  t = {true, degrees, eulerToQuat(degrees)};
  return t.q;
}
}  // namespace

void Object::rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns about the object's own axes. Normalizing keeps rounding errors
  // from building up over many frames.
  setLocalRotation(glm::normalize(local_.localRotation * turnOf(degrees)));
}

namespace {
// Rotation whose forward axis is dir and whose up axis leans to worldUp.
bool lookRotation(glm::vec3 dir, glm::vec3 worldUp, glm::quat& out) {
  float len = glm::length(dir);
  if (len < 1e-6f) return false;
  dir /= len;
  // Up cross forward gives right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0), so looking
  // along z with y up yields no rotation.
  glm::vec3 right = glm::cross(worldUp, dir);
  if (glm::length(right) < 1e-6f) {
    // Looking straight up or down: any right axis perpendicular to dir will do.
    right = glm::cross(glm::vec3(0, 0, 1), dir);
    // Reached when dir and worldUp both lie along z, where the substitute axis fails as well.
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
  }
  right = glm::normalize(right);
  glm::vec3 up = glm::cross(dir, right);
  glm::mat3 m(right, up, dir);
  out = glm::normalize(glm::quat_cast(m));
  return true;
}
}  // namespace

void Object::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::quat q;
  if (lookRotation(target - position(), worldUp, q)) setRotation(q);
}

void Object::setForward(const glm::vec3& dir) {
  glm::quat q;
  if (lookRotation(dir, {0, 1, 0}, q)) setRotation(q);
}

glm::quat eulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // The rightmost factor acts first, which gives the order z, x, y. quatToEuler reads its matrix
  // entries on that assumption, so the two must change together.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 quatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes by column and then row, so m[2][1] is minus the sine of x. The clamp matters
  // because rounding can pass 1 slightly, and asin would then return NaN.
  float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same line and only their combination can
    // be recovered. It all goes to y: (90, 30, 10) comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, so values within 0.0001 of a
    // full turn become 0. An ordinary -30 has become 330 by now and is kept.
    if (deg[i] >= 360.0f - 1e-4f) deg[i] = 0;
  }
  return deg;
}

}  // namespace eng
