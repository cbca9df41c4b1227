/*
 * Moves rigid bodies and finds collider contacts in steps of fixed length. advance turns frame
 * time into calls of step, which runs the fixed updaters, integrates bodies, lists the live
 * colliders and has broadPhase narrow down the pairs worth testing. Exact overlap tests fill now_
 * and solids_; solids are then pushed apart pair by pair, and behaviours are told of begun,
 * lasting and ended contacts by comparing now_ with previous_. Both lists must be sorted by key
 * for that comparison, and the closing swap makes this step's pairs the next step's previous_.
 */
#include "physics.hpp"

#include <algorithm>
#include <cmath>

#include "behaviour.hpp"
#include "scene.hpp"

namespace eng {

namespace {
// A negative scale mirrors; taken as it is, it would put lo above hi in the bounds.
glm::vec3 absScale(const Object& o) { return glm::abs(o.lossyScale()); }

// Climbs from the collider's own object towards the root and takes the nearest body, so colliders
// on child objects act as parts of one body. The body may be disabled; callers check that.
RigidBody* bodyOf(const Collider& c) {
  for (Object* o = c.ownerPtr(); o; o = o->parent())
    if (auto* b = o->get<RigidBody>()) return b;
  return nullptr;
}

// Smallest move of box [alo, ahi] out of box [blo, bhi]; false when they do not overlap.
bool boxPush(glm::vec3 alo, glm::vec3 ahi, glm::vec3 blo, glm::vec3 bhi, glm::vec3& push) {
  float best = 1e30f;
  for (int i = 0; i < 3; ++i) {
    // Faces that merely touch count as apart, so a box pushed out exactly to the face no longer
    // overlaps.
    if (ahi[i] <= blo[i] || alo[i] >= bhi[i]) return false;
    float up = bhi[i] - alo[i];    // move a towards +i
    float down = ahi[i] - blo[i];  // move a towards -i
    // With a at 0..2 and b at 1.5..4 on one axis, up is 4 and down is 0.5, so the push there is
    // -0.5. The strict comparison leaves ties to the earlier axis and to the positive direction.
    if (up < best) {
      best = up;
      push = glm::vec3(0);
      push[i] = up;
    }
    if (down < best) {
      best = down;
      push = glm::vec3(0);
      push[i] = -down;
    }
  }
  return true;
}

// Capsule (vertical segment s0..s1 with radius r) against a box; push moves the capsule out.
bool capsuleBox(glm::vec3 s0, glm::vec3 s1, float r, glm::vec3 lo, glm::vec3 hi, glm::vec3& push) {
  float ylo = std::max(s0.y, lo.y), yhi = std::min(s1.y, hi.y);
  glm::vec3 p;
  // Where segment and box share heights, each shared height is equally far from the box sideways,
  // so one near the box's middle serves. Otherwise the end facing the box is nearest: the lower
  // one when the capsule stands above.
  if (ylo <= yhi)
    p = glm::vec3(s0.x, glm::clamp((lo.y + hi.y) * 0.5f, ylo, yhi), s0.z);
  else
    p = s0.y > hi.y ? s0 : s1;
  glm::vec3 q = glm::clamp(p, lo, hi);
  glm::vec3 d = p - q;
  float dist = glm::length(d);
  if (dist >= r) return false;
  // Dividing by a distance near zero would give no usable direction. With r 0.5 and p 0.3 above
  // the top face, the push is 0.2 straight up.
  if (dist > 1e-6f) {
    push = d / dist * (r - dist);
    return true;
  }
  // The axis is inside the box: fall back to the capsule's bounding box.
  glm::vec3 clo(s0.x - r, s0.y - r, s0.z - r), chi(s1.x + r, s1.y + r, s1.z + r);
  return boxPush(clo, chi, lo, hi, push);
}

bool capsuleCapsule(glm::vec3 a0, glm::vec3 a1, float ar, glm::vec3 b0, glm::vec3 b1, float br, glm::vec3& push) {
  float ylo = std::max(a0.y, b0.y), yhi = std::min(a1.y, b1.y);
  glm::vec3 pa, pb;
  // Both axes are vertical, so at a shared height the nearest points differ only sideways; without
  // one, the facing ends are compared.
  if (ylo <= yhi) {
    float y = (ylo + yhi) * 0.5f;
    pa = glm::vec3(a0.x, y, a0.z);
    pb = glm::vec3(b0.x, y, b0.z);
  } else if (a0.y > b1.y) {
    pa = a0;
    pb = b1;
  } else {
    pa = a1;
    pb = b0;
  }
  glm::vec3 d = pa - pb;
  float dist = glm::length(d);
  float r = ar + br;
  if (dist >= r) return false;
  // Capsules on the same axis have no direction between them, so x is chosen and the push is the
  // full sum of radii.
  push = dist > 1e-6f ? d / dist * (r - dist) : glm::vec3(r, 0, 0);
  return true;
}

// Accepts a null object, which lets report leave its second target empty.
template <class F>
void notify(Object* o, F&& f) {
  if (!o) return;
  for (auto& c : o->components())
    if (c->is<Behaviour>() && c->enabled && !c->pendingDestroy()) f(static_cast<Behaviour&>(*c));
}
}  // namespace

void BoxCollider::bounds(glm::vec3& lo, glm::vec3& hi) const {
  glm::vec3 s = absScale(object());
  glm::vec3 c = object().position() + center * s;
  glm::vec3 half = size * s * 0.5f;
  lo = c - half;
  hi = c + half;
}

// height counts the round ends: height 2 and radius 0.5 at scale 1 give half 0.5, so the sphere
// centres lie 0.5 above and below c. A capsule shorter than its width gets half 0 and becomes a
// sphere.
void CapsuleCollider::segment(glm::vec3& a, glm::vec3& b, float& r) const {
  glm::vec3 s = absScale(object());
  glm::vec3 c = object().position() + center * s;
  r = radius * std::max(s.x, s.z);
  float half = std::max(height * s.y * 0.5f - r, 0.0f);
  a = c - glm::vec3(0, half, 0);
  b = c + glm::vec3(0, half, 0);
}

void CapsuleCollider::bounds(glm::vec3& lo, glm::vec3& hi) const {
  glm::vec3 a, b;
  float r;
  segment(a, b, r);
  lo = a - glm::vec3(r);
  hi = b + glm::vec3(r);
}

// push means something only when the result is true: boxPush may have written it before a later
// axis shows a gap.
bool overlap(const Collider& a, const Collider& b, glm::vec3& push) {
  auto* ca = a.is<CapsuleCollider>() ? static_cast<const CapsuleCollider*>(&a) : nullptr;
  auto* cb = b.is<CapsuleCollider>() ? static_cast<const CapsuleCollider*>(&b) : nullptr;
  if (ca && cb) {
    glm::vec3 a0, a1, b0, b1;
    float ar, br;
    ca->segment(a0, a1, ar);
    cb->segment(b0, b1, br);
    return capsuleCapsule(a0, a1, ar, b0, b1, br, push);
  }
  if (ca || cb) {
    const CapsuleCollider* cap = ca ? ca : cb;
    const Collider& box = ca ? b : a;
    glm::vec3 s0, s1, lo, hi;
    float r;
    cap->segment(s0, s1, r);
    box.bounds(lo, hi);
    if (!capsuleBox(s0, s1, r, lo, hi, push)) return false;
    // capsuleBox moves the capsule out, but push must move a, which is the box here.
    if (!ca) push = -push;
    return true;
  }
  glm::vec3 alo, ahi, blo, bhi;
  a.bounds(alo, ahi);
  b.bounds(blo, bhi);
  return boxPush(alo, ahi, blo, bhi, push);
}

// Time short of a full step is carried over: 0.05 on an empty accumulator runs two steps and keeps
// 0.01.
void PhysicsWorld::advance(Scene& scene, float scaledDelta) {
  accumulator_ += scaledDelta;
  stepsRun_ = 0;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (accumulator_ >= kFixedStep - 1e-6f && stepsRun_ < kMaxStepsPerFrame) {
    step(scene);
    accumulator_ -= kFixedStep;
    ++stepsRun_;
  }
  // At the cap the backlog is dropped down to one step at most. A delta of 0.5 runs 17 steps,
  // which use 0.34, and the remaining 0.16 is cut to 0.02.
  if (stepsRun_ == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);
}

void PhysicsWorld::reserveColliders(size_t more) {
  const size_t n = entries_.size() + more;
  entries_.reserve(n);
  moverOf_.reserve(n);
  order_.reserve(n);
  active_.reserve(n);
  wild_.reserve(n);
}

// Needs a list sorted by key. The search stops at the first key not below k, so equality still has
// to be tested.
bool PhysicsWorld::hasKey(const std::vector<Pair>& sorted, const PairKey& k) {
  auto it =
      std::lower_bound(sorted.begin(), sorted.end(), k, [](const Pair& p, const PairKey& x) { return p.key < x; });
  return it != sorted.end() && it->key == k;
}

// Takes entries in order of their near z edge and compares each only with those still open in
// active_. The caller must have sized and emptied candidates_ for the current movers_.
void PhysicsWorld::broadPhase() {
  const size_t n = entries_.size();
  // A margin over the bounds, so that rounding in the exact tests can never find a touch the
  // sweep ruled out.
  auto margin = [](float v) { return 1e-3f + std::fabs(v) * 1e-5f; };
  auto near = [&](const Entry& a, const Entry& b) {
    for (int i = 0; i < 3; ++i)
      if (a.lo[i] - margin(a.lo[i]) > b.hi[i] + margin(b.hi[i]) ||
          b.lo[i] - margin(b.lo[i]) > a.hi[i] + margin(a.hi[i]))
        return false;
    return true;
  };
  // A pair of two movers lands in both their lists; step skips the second one once the first has
  // found the contact.
  auto pairUp = [&](uint32_t i, uint32_t j) {
    if (moverOf_[i] >= 0) candidates_[moverOf_[i]].push_back({j, false});
    if (moverOf_[j] >= 0) candidates_[moverOf_[j]].push_back({i, false});
  };
  order_.clear();
  wild_.clear();
  // Bounds that are not finite are kept out of the sort, since a NaN would break the ordering
  // std::sort relies on.
  for (uint32_t i = 0; i < n; ++i) (entries_[i].wild ? wild_ : order_).push_back(i);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    return entries_[a].lo.z != entries_[b].lo.z ? entries_[a].lo.z < entries_[b].lo.z : a < b;
  });
  active_.clear();
  for (uint32_t i : order_) {
    const Entry& e = entries_[i];
    const float from = e.lo.z - margin(e.lo.z);
    // Compacts active_ in place while reading it; keep never passes the read position. A dropped
    // entry can go for good, as later ones start no nearer.
    size_t keep = 0;
    for (uint32_t j : active_) {
      const Entry& o = entries_[j];
      if (o.hi.z + margin(o.hi.z) < from) continue;  // behind everything still to come
      active_[keep++] = j;
      if ((e.moving || o.moving) && near(e, o)) pairUp(std::min(i, j), std::max(i, j));
    }
    active_.resize(keep);
    active_.push_back(i);
  }
  // Two wild entries meet once only: the later one skips the earlier.
  for (uint32_t w : wild_)
    for (uint32_t j = 0; j < n; ++j)
      if (j != w && (entries_[w].moving || entries_[j].moving) && !(entries_[j].wild && j < w))
        pairUp(std::min(w, j), std::max(w, j));
  // Each mover meets its candidates in scene order, as a walk over every collider would.
  for (auto& list : candidates_)
    std::sort(list.begin(), list.end(), [](const Candidate& x, const Candidate& y) { return x.other < y.other; });
}

void PhysicsWorld::step(Scene& scene) {
  const float dt = kFixedStep;
  // Behaviours that move bodies with the steps, in creation order, before the bodies move.
  const auto& fixed = scene.listOf<FixedUpdater>();
  // Indexing with the size read anew each turn copes with a list that grows while fixedUpdate
  // runs.
  for (size_t i = 0; i < fixed.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(fixed[i]);
    if (!b || !b->started() || b->pendingDestroy() || !b->isActiveAndEnabled()) continue;
    dynamic_cast<FixedUpdater*>(b)->fixedUpdate(dt);
  }
  // Integrate bodies.
  const auto& bodies = scene.listOf<RigidBody>();
  for (size_t i = 0; i < bodies.size(); ++i) {
    Component* c = bodies[i];
    if (c->pendingDestroy() || !c->ownerPtr()->activeInHierarchy()) continue;
    auto* rb = static_cast<RigidBody*>(c);
    if (!rb->enabled) continue;
    if (!rb->isKinematic) {
      // The floor on mass prevents a division by zero.
      glm::vec3 acc = rb->pendingForce / std::max(rb->mass, 1e-6f);
      if (rb->useGravity) acc.y += kGravity;
      // Velocity changes before position, so the move uses the new speed: from rest, gravity gives
      // -0.1962 after one step and a fall of 0.003924.
      rb->velocity += acc * dt;
      if (rb->verticalOnly) rb->velocity.x = rb->velocity.z = 0;
      rb->object().translateWorld(rb->velocity * dt);
    }
    // A force lasts one step and must be added again to go on. Kinematic bodies drop theirs too,
    // so none is stored up for when they turn dynamic.
    rb->pendingForce = glm::vec3(0);
  }

  entries_.clear();
  movers_.clear();
  moverOf_.clear();
  for (Component* c : scene.listOf<Collider>()) {
    if (c->pendingDestroy() || !c->enabled || !c->ownerPtr()->activeInHierarchy()) continue;
    auto* col = static_cast<Collider*>(c);
    Entry e{col, bodyOf(*col), false, false, {}, {}};
    // A collider on a disabled body still takes part, but as a fixed obstacle.
    e.moving = e.body && e.body->enabled;
    col->bounds(e.lo, e.hi);
    e.wild = !(std::isfinite(e.lo.x) && std::isfinite(e.lo.y) && std::isfinite(e.lo.z) && std::isfinite(e.hi.x) &&
               std::isfinite(e.hi.y) && std::isfinite(e.hi.z));
    // entries_ and moverOf_ grow together and share indices; the size before the push is the place
    // this mover is about to take.
    moverOf_.push_back(e.moving ? static_cast<int32_t>(movers_.size()) : -1);
    if (e.moving) movers_.push_back(static_cast<uint32_t>(entries_.size()));
    entries_.push_back(e);
  }
  // Only ever grows, so the inner lists keep their memory; those beyond the current movers stay
  // empty.
  if (candidates_.size() < movers_.size()) candidates_.resize(movers_.size());
  for (auto& list : candidates_) list.clear();
  broadPhase();

  // Contacts are found against the positions of this step before anything is pushed, so a
  // body resting across two solids touches both.
  now_.clear();
  solids_.clear();
  for (size_t m = 0; m < movers_.size(); ++m) {
    const Entry& ea = entries_[movers_[m]];
    Collider* a = ea.collider;
    RigidBody* ra = ea.body;
    for (Candidate& cand : candidates_[m]) {
      const Entry& eb = entries_[cand.other];
      Collider* b = eb.collider;
      RigidBody* rbB = eb.body;
      if (rbB == ra) continue;  // parts of one body do not touch each other
      // Already found from b's side, when b moved too and came first.
      if (int32_t mb = moverOf_[cand.other]; mb >= 0 && static_cast<size_t>(mb) < m) {
        const auto& theirs = candidates_[mb];
        auto it = std::lower_bound(theirs.begin(), theirs.end(), movers_[m],
                                   [](const Candidate& x, uint32_t v) { return x.other < v; });
        // Being listed there is not enough: only found says the contact was recorded.
        if (it != theirs.end() && it->other == movers_[m] && it->found) continue;
      }
      // The key does not depend on which side found the pair, so it matches from step to step.
      const PairKey key =
          a->sequence() < b->sequence() ? PairKey{a->sequence(), b->sequence()} : PairKey{b->sequence(), a->sequence()};
      glm::vec3 push;
      if (!overlap(*a, *b, push)) continue;
      bool trigger = a->isTrigger || b->isTrigger;
      cand.found = true;
      now_.push_back({key, PairState{a, b, trigger}});
      // A disabled body is passed as null and so is not moved.
      if (!trigger) solids_.push_back({a, ra, b, rbB && rbB->enabled ? rbB : nullptr});
    }
  }
  std::sort(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Solids push dynamic bodies out of each other.
  for (auto& s : solids_) {
    glm::vec3 push;
    if (!overlap(*s.a, *s.b, push)) continue;  // an earlier push already separated them
    bool aDyn = !s.ra->isKinematic;
    bool bDyn = s.rb && !s.rb->isKinematic;
    // Kinematic against kinematic or fixed is reported as a contact but moves nothing.
    if (!aDyn && !bDyn) continue;
    // Two dynamic bodies split the push evenly, whatever their masses.
    float share = (aDyn && bDyn) ? 0.5f : 1.0f;
    float len = glm::length(push);
    glm::vec3 n = len > 1e-6f ? push / len : glm::vec3(0, 1, 0);
    // A body moved only up and down takes the push's upward part, and no speed across.
    auto upOnly = [](RigidBody& rb, glm::vec3 v) { return rb.verticalOnly ? glm::vec3(0, v.y, 0) : v; };
    if (aDyn) {
      s.ra->object().translateWorld(upOnly(*s.ra, push * share));
      // Only speed into the other collider is removed: velocity (3, -5, 0) against n (0, 1, 0)
      // gives vn -5 and leaves (3, 0, 0). A body already moving away keeps its speed.
      float vn = glm::dot(s.ra->velocity, n);
      if (vn < 0) s.ra->velocity = upOnly(*s.ra, s.ra->velocity - n * vn);
    }
    if (bDyn) {
      s.rb->object().translateWorld(upOnly(*s.rb, -push * share));
      // n points out of b towards a, so the way out for b is -n and the signs flip.
      float vn = glm::dot(s.rb->velocity, -n);
      if (vn < 0) s.rb->velocity = upOnly(*s.rb, s.rb->velocity + n * vn);
    }
  }

  // Handles are resolved at each report, because callbacks run earlier in the step may have
  // removed a collider.
  auto report = [](const PairState& p, int phase) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    auto send = [&](Collider* self, Collider* other) {
      Contact c{other->ownerPtr(), other, {0, 0, 0}};
      // A collider on a child object is heard by its own object and by the one carrying the body;
      // when they are the same, it is told once.
      Object* targets[2] = {self->ownerPtr(), nullptr};
      if (RigidBody* rb = bodyOf(*self); rb && rb->ownerPtr() != self->ownerPtr()) targets[1] = rb->ownerPtr();
      for (Object* t : targets)
        notify(t, [&](Behaviour& beh) {
          if (p.trigger) {
            if (phase == 0)
              beh.onTriggerBegin(c);
            else if (phase == 1)
              beh.onTriggerStay(c);
            else
              beh.onTriggerEnd(c);
          } else {
            if (phase == 0)
              beh.onContactBegin(c);
            else if (phase == 1)
              beh.onContactStay(c);
            else
              beh.onContactEnd(c);
          }
        });
    };
    // a is the mover that found the pair, not necessarily the lower key, and its side hears first.
    send(a, b);
    send(b, a);
  };

  // Begin, then persist, then end: a contact left in this step is reported after the
  // ones that go on.
  for (auto& [k, p] : now_)
    if (!hasKey(previous_, k)) report(p, 0);
  for (auto& [k, p] : now_)
    if (hasKey(previous_, k)) report(p, 1);
  // Ended pairs use the stored state, so the end goes out as trigger or contact just as the pair
  // was last recorded.
  for (auto& [k, p] : previous_)
    if (!hasKey(now_, k)) {
      // A collider that was destroyed or switched off leaves without a report.
      Collider* a = p.a.get();
      Collider* b = p.b.get();
      if (!a || !b || a->pendingDestroy() || b->pendingDestroy() || !a->isActiveAndEnabled() ||
          !b->isActiveAndEnabled())
        continue;
      report(p, 2);
    }
  // Swapping keeps both buffers' memory; the old pairs are cleared in the next step.
  std::swap(previous_, now_);
}

}  // namespace eng
