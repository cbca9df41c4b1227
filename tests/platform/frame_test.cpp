// The frame's order and the lifetime of objects, as every behaviour relies on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/datafile.hpp"
#include "platform/core/engine.hpp"
#include "state/state.hpp"
#include "support/probe.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::registerProbe();
    calls().clear();
    state::resetAll();
  }
  Probe* probe(const std::string& label, eng::Object* parent = nullptr) {
    eng::Object* o = e.scene().create(label, parent);
    auto* p = o->add<Probe>();
    p->label = label;
    return p;
  }
  eng::Engine e;
};

TEST_F(FrameTest, StartRunsBeforeTheFirstContactAndTheFirstUpdate) {
  // Two boxes that touch from the first step, one of them on a body: a contact can reach both
  // in the very first frame, and still comes after their start.
  Probe* a = probe("a");
  Probe* b = probe("b");
  a->object().add<eng::BoxCollider>();
  b->object().add<eng::RigidBody>()->isKinematic = true;
  b->object().add<eng::BoxCollider>();
  // Which side of a contact hears of it first is not promised: the pair's two calls are
  // compared in name order.
  auto frame = [&] {
    calls().clear();
    e.frame(eng::PhysicsWorld::kFixedStep);
    std::vector<std::string> got = calls();
    auto contact = [](const std::string& c) { return c.find(':') != std::string::npos; };
    auto from = std::find_if(got.begin(), got.end(), contact);
    std::sort(from, std::find_if_not(from, got.end(), contact));
    return got;
  };
  EXPECT_EQ(frame(),
            (std::vector<std::string>{"a.start", "b.start", "a.begin:b", "b.begin:a", "a.update", "b.update"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"a.stay:b", "b.stay:a", "a.update", "b.update"}));
}

TEST_F(FrameTest, ObjectsCreatedDuringAFrameStartInTheNextFrame) {
  Probe* spawner = probe("spawner");
  eng::Object* tpl = e.scene().createTemplate("child");
  tpl->add<Probe>()->label = "copy";
  spawner->spawn = eng::Prefab{tpl};
  spawner->spawnOnUpdate = true;
  calls().clear();
  e.frame(1.0f / 60);
  // The copy is made (and awakened) during the update of frame 0, and does nothing else.
  EXPECT_EQ(calls(), (std::vector<std::string>{"spawner.start", "spawner.update", "copy.awake"}));
  calls().clear();
  e.frame(1.0f / 60);
  EXPECT_EQ(calls(), (std::vector<std::string>{"copy.start", "spawner.update", "copy.update"}));
}

TEST_F(FrameTest, InactiveObjectsAndDisabledBehavioursGetNoCalls) {
  eng::Object* parent = e.scene().create("parent");
  Probe* child = probe("child", parent);
  Probe* off = probe("off");
  off->enabled = false;
  parent->setActive(false);
  calls().clear();
  for (int i = 0; i < 3; ++i) e.frame(1.0f / 60);
  EXPECT_TRUE(calls().empty());
  // Activated later, it starts in the next frame before its first update.
  parent->setActive(true);
  e.frame(1.0f / 60);
  EXPECT_EQ(calls(), (std::vector<std::string>{"child.start", "child.update"}));
  EXPECT_EQ(child->updates, 1);
}

TEST_F(FrameTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadAbsent) {
  Probe* p = probe("doomed");
  eng::Object* kid = e.scene().create("kid", &p->object());
  eng::Handle<eng::Object> h(&p->object());
  eng::Handle<eng::Object> hk(kid);
  eng::Handle<Probe> hb(p);
  e.frame(1.0f / 60);
  e.scene().destroy(&p->object());
  // Still there until the frame ends.
  EXPECT_TRUE(h);
  EXPECT_TRUE(h->pendingDestroy());
  e.frame(1.0f / 60);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hk) << "children go with their parent";
  EXPECT_FALSE(hb) << "components go with their object";
  EXPECT_EQ(e.scene().find("doomed"), nullptr);
  // A new object in the freed slot is not the old one.
  eng::Object* fresh = e.scene().create("fresh");
  EXPECT_FALSE(h);
  EXPECT_NE(h.get(), fresh);
}

TEST_F(FrameTest, RemovedComponentLeavesItsObject) {
  eng::Object* o = e.scene().create("o");
  auto* light = o->add<eng::Light>();
  eng::Handle<eng::Light> h(light);
  e.scene().destroy(light);
  EXPECT_EQ(o->get<eng::Light>(), nullptr) << "a component queued for removal is no longer found";
  EXPECT_TRUE(h);
  e.frame(1.0f / 60);
  EXPECT_FALSE(h);
  EXPECT_TRUE(o->components().empty());
}

// The scene's lists by class, kept from the first ask on, against a walk of every object with
// dynamic_cast, through attachments to old objects, removals, destroys, copies and activity.
TEST_F(FrameTest, ComponentListsByClassFollowEveryChangeInSceneOrder) {
  eng::Scene& s = e.scene();
  auto walk = [&] {
    std::vector<eng::Collider*> out;
    for (auto& o : s.objects())
      if (o->activeInHierarchy())
        for (auto& c : o->components())
          if (auto* t = dynamic_cast<eng::Collider*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
    return out;
  };
  auto check = [&](const char* when) {
    EXPECT_EQ(s.all<eng::Collider>(), walk()) << when;
    for (auto& o : s.objects()) {
      eng::Collider* first = nullptr;
      for (auto& c : o->components())
        if (auto* t = dynamic_cast<eng::Collider*>(c.get()); t && !c->pendingDestroy() && !first) first = t;
      EXPECT_EQ(o->get<eng::Collider>(), first) << when << ": " << o->name;
    }
  };
  eng::Object* a = s.create("a");
  a->add<eng::MeshRenderer>();
  eng::Object* b = s.create("b");
  b->add<eng::CapsuleCollider>();
  eng::Object* c = s.create("c", b);
  c->add<eng::BoxCollider>();
  check("built");
  a->add<eng::BoxCollider>();  // an older object's goes before b's
  b->add<eng::BoxCollider>();  // after b's capsule, before its child's box
  check("added to older objects");
  eng::Object* copy = s.instantiate(*b, {0, 0, 5}, glm::quat(1, 0, 0, 0));
  check("copied");
  s.destroy(b->get<eng::CapsuleCollider>());
  check("removal queued");
  e.frame(1.0f / 60);
  check("removed");
  b->setActive(false);
  check("a parent switched off");
  b->setActive(true);
  s.destroy(copy);
  s.destroy(a);
  e.frame(1.0f / 60);
  check("destroyed");
  EXPECT_EQ(s.all<eng::Collider>().size(), 2u) << "b's box and c's";
}

// Cached world transforms and activity, against the walk up the parents they stand for,
// after each kind of change the rules make: a local field written directly, a re-parent, a
// switch of an ancestor, a parent destroyed.
TEST_F(FrameTest, CachedWorldTransformsAndActivityFollowEveryChange) {
  eng::Scene& s = e.scene();
  eng::Object* root = s.create("root");
  eng::Object* mid = s.create("mid", root);
  eng::Object* leaf = s.create("leaf", mid);
  eng::Object* other = s.create("other");
  leaf->setLocalPosition({1, 2, 3});
  auto walkMatrix = [](const eng::Object* o) {
    glm::mat4 m = o->localMatrix();
    for (const eng::Object* p = o->parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
  };
  auto walkActive = [](const eng::Object* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  auto check = [&](const char* when) {
    for (eng::Object* o : {root, mid, leaf, other}) {
      const glm::mat4 want = walkMatrix(o);
      const glm::mat4 got = o->worldMatrix();
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-5f) << when << ": " << o->name;
      EXPECT_EQ(o->activeInHierarchy(), walkActive(o)) << when << ": " << o->name;
    }
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"start", [] {}},
      {"root moved",
       [&] {
         root->setLocalPosition({0, 0, 10});
       }},
      {"mid turned",
       [&] {
         mid->setLocalRotation(eng::eulerToQuat({0, 90, 0}));
       }},
      {"root scaled",
       [&] {
         root->setLocalScale({2, 2, 2});
       }},
      {"root switched off", [&] { root->setActive(false); }},
      {"mid re-parented to other", [&] { mid->setParent(other, false); }},
      {"root switched on", [&] { root->setActive(true); }},
      {"other moved and switched off",
       [&] {
         other->setLocalPosition({-4, 0, 0});
         other->setActive(false);
       }},
      {"mid back under root, keeping its place", [&] { mid->setParent(root); }},
      {"leaf moved by a rule",
       [&] {
         leaf->translate({0, 0, 1});
       }},
  };
  for (auto& [when, change] : changes) {
    change();
    check(when);
  }
  s.destroy(mid);
  e.frame(1.0f / 60);
  ASSERT_EQ(s.objects().size(), 2u) << "mid went with its child";
  for (eng::Object* o : {root, other}) EXPECT_EQ(o->worldMatrix(), walkMatrix(o)) << o->name;
}

TEST_F(FrameTest, FrameDeltaIsCappedAndScaled) {
  e.setTimeScale(0.2f);
  e.frame(1.0f);
  EXPECT_FLOAT_EQ(e.deltaTime(), (1.0f / 3.0f) * 0.2f);
  e.frame(0.01f);
  EXPECT_FLOAT_EQ(e.deltaTime(), 0.002f);
}

TEST_F(FrameTest, SceneLoadHappensAfterTheFrameKeepingSharedStateAndTimeScale) {
  std::vector<std::string> built;
  e.setCatalogue({"one", "two"});
  e.setSceneBuilder([&](const std::string& name, uint64_t eligible) {
    built.push_back(name);
    auto s = std::make_unique<eng::Scene>(name);
    s->setEligibleFrame(eligible);
    eng::Object* o = s->create("p_" + name);
    o->attach(std::make_unique<Probe>(), "Probe");
    static_cast<Probe*>(o->components().back().get())->label = name;
    return s;
  });
  e.loadSceneNow("one");
  e.frame(1.0f / 60);
  calls().clear();
  state::player::vida = 2;
  e.setTimeScale(0.2f);
  e.requestLoad("two");
  e.requestLoad("nowhere");  // refused: not in the catalogue
  EXPECT_EQ(e.scene().name(), "one") << "the load waits for the end of the frame";
  e.frame(1.0f / 60);
  EXPECT_EQ(e.scene().name(), "two");
  EXPECT_EQ(built, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(state::player::vida, 2);
  EXPECT_FLOAT_EQ(e.timeScale(), 0.2f);
  // The old scene ran its update in the frame of the request; the new one starts next frame.
  EXPECT_EQ(calls(), (std::vector<std::string>{"one.update"}));
  calls().clear();
  e.frame(1.0f / 60);
  EXPECT_EQ(calls(), (std::vector<std::string>{"two.start", "two.update"}));
}

TEST_F(FrameTest, ASceneThatFailsToBuildLeavesAnEmptySceneAndTheReason) {
  e.setCatalogue({"one", "broken"});
  e.setSceneBuilder([&](const std::string& name, uint64_t) -> std::unique_ptr<eng::Scene> {
    if (name == "broken") throw eng::DataError("scenes/broken.json: bad JSON");
    auto s = std::make_unique<eng::Scene>(name);
    s->create("p_" + name);
    return s;
  });
  e.loadSceneNow("one");
  e.frame(1.0f / 60);
  e.requestLoad("broken");
  uint64_t before = e.frameCount();
  EXPECT_THROW(e.frame(1.0f / 60), eng::DataError);
  ASSERT_TRUE(e.hasScene());
  EXPECT_EQ(e.scene().name(), "broken");
  EXPECT_TRUE(e.scene().objects().empty());
  EXPECT_EQ(e.frameCount(), before + 1) << "the frame that asked for the scene still counts";
  e.frame(1.0f / 60);  // and the engine goes on
  EXPECT_THROW(e.loadSceneNow("broken"), eng::DataError);
  EXPECT_EQ(e.scene().name(), "broken");
}

TEST_F(FrameTest, PrefabCopiesRemapReferencesToTheirOwnParts) {
  eng::Object* tpl = e.scene().createTemplate("item");
  eng::Object* part = e.scene().createTemplate("part", tpl);
  part->add<eng::Light>()->intensity = 3;
  eng::Object* outside = e.scene().create("outside");
  auto* p = tpl->add<Probe>();
  p->target = part;
  p->targets = {part, outside};
  p->light = part->get<eng::Light>();
  p->count = 7;

  eng::Object* copy = e.scene().instantiate(eng::Prefab{tpl}, {1, 2, 3}, glm::quat(0, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* cp = copy->get<Probe>();
  eng::Object* copiedPart = copy->child("part");
  ASSERT_NE(copiedPart, nullptr);
  EXPECT_NE(copiedPart, part);
  EXPECT_EQ(cp->target.get(), copiedPart);
  EXPECT_EQ(cp->targets[0].get(), copiedPart);
  EXPECT_EQ(cp->targets[1].get(), outside) << "references outside the template stay";
  EXPECT_EQ(cp->light.get(), copiedPart->get<eng::Light>());
  EXPECT_EQ(cp->count, 7);
  EXPECT_EQ(copy->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->rotation(), glm::quat(1, 0, 0, 0)) << "the all-zero quaternion means no rotation";
  // The template itself is untouched and never found as a live object.
  EXPECT_EQ(p->target.get(), part);
  EXPECT_EQ(e.scene().find("item"), copy);
}

}  // namespace

namespace {

// A clip that slides the part "braco" from x 0 to x 10 over a second, and back again.
eng::Clip slide() {
  eng::Clip c;
  c.name = "slide";
  c.length = 1;
  eng::Track t;
  t.part = "braco";
  t.hasPosition = true;
  eng::Keyframe a, b;
  b.time = 1;
  b.position = {10, 0, 0};
  t.keys = {a, b};
  c.tracks.push_back(t);
  return c;
}

}  // namespace

// An animation finds the parts it poses once, not every frame; what it found must follow
// the object it is on: a copy poses its own parts, and a part replaced under the same name
// is posed in its place.
TEST_F(FrameTest, AnimationPosesTheOwnPartsOfEachCopyAndAReplacedPart) {
  eng::Scene& s = e.scene();
  eng::Object* a = s.create("a");
  eng::Object* arm = s.create("braco", a);
  auto* anim = a->add<eng::Animation>();
  anim->clips["slide"] = slide();
  anim->play("slide");
  for (int i = 0; i < 15; ++i) e.frame(1.0f / 60);
  ASSERT_NEAR(arm->localPosition().x, 2.5f, 1e-4f);

  eng::Object* copy = s.instantiate(*a, {0, 0, 5}, glm::quat(1, 0, 0, 0));
  eng::Object* copyArm = copy->child("braco");
  ASSERT_NE(copyArm, nullptr);
  copyArm->setLocalPosition({-7, 0, 0});
  for (int i = 0; i < 15; ++i) e.frame(1.0f / 60);
  EXPECT_NEAR(arm->localPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(copyArm->localPosition().x, 5.0f, 1e-4f) << "the copy goes on from the same moment, with its own arm";

  s.destroy(arm);
  e.frame(1.0f / 60);
  eng::Object* newArm = s.create("braco", a);
  for (int i = 0; i < 14; ++i) e.frame(1.0f / 60);
  EXPECT_NEAR(newArm->localPosition().x, 7.5f, 1e-4f);
}
