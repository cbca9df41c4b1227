// Pointer events, the drag record and button clicks.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "support/probe.hpp"

using testing_support::calls;
using testing_support::Probe;
using PT = eng::PointerInput::Type;

namespace {

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::registerProbe();
    calls().clear();
    canvas = e.scene().create("Canvas");
    field = e.scene().create("field", canvas);
    auto* r = field->add<eng::UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->size = {0, 0};
    field->add<eng::Image>()->color = {1, 1, 1, 0};
    probe = field->add<Probe>();
    probe->label = "field";
    probe->logUpdates = false;
    button = e.scene().create("ok", canvas);
    auto* br = button->add<eng::UIRect>();
    br->position = {0, 0};
    br->size = {200, 100};
    br->order = 1;
    button->add<eng::Image>();
    button->add<eng::Button>()->addListener([this] { ++clicks; });
    e.frame(1.0f / 60);
    calls().clear();
  }
  void pointer(PT t, float x, float y) { e.input().queuePointer({t, 0, {x, y}}); }
  eng::Engine e;
  eng::Object *canvas, *field, *button;
  Probe* probe;
  int clicks = 0;
};

TEST_F(UITest, DragStartsAtTheThresholdAndReportsEachFramesMovement) {
  pointer(PT::Down, 100, 100);
  e.frame(1.0f / 60);
  pointer(PT::Move, 109, 100);  // 9 px: still a press
  e.frame(1.0f / 60);
  EXPECT_EQ(calls(), (std::vector<std::string>{"field.down"}));
  pointer(PT::Move, 115, 100);  // 15 px from the press: a drag
  e.frame(1.0f / 60);
  ASSERT_TRUE(probe->record);
  EXPECT_TRUE(probe->record->dragging);
  EXPECT_EQ(probe->record->delta, glm::vec2(6, 0)) << "movement since the previous frame";
  auto record = probe->record;
  e.frame(1.0f / 60);  // no movement: the live record reads still
  EXPECT_EQ(record->delta, glm::vec2(0, 0));
  pointer(PT::Move, 115, 80);
  e.frame(1.0f / 60);
  EXPECT_EQ(record->delta, glm::vec2(0, -20));
  pointer(PT::Up, 115, 80);
  e.frame(1.0f / 60);
  EXPECT_FALSE(record->dragging);
  EXPECT_EQ(calls().back(), "field.up");
}

TEST_F(UITest, ButtonClicksOnReleaseOverItselfOnly) {
  // The button is centred on the screen: (640, 360), 200 x 100.
  pointer(PT::Down, 640, 360);
  pointer(PT::Up, 650, 370);
  e.frame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  pointer(PT::Down, 640, 360);
  e.frame(1.0f / 60);
  pointer(PT::Move, 10, 10);
  pointer(PT::Up, 10, 10);
  e.frame(1.0f / 60);
  EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
  EXPECT_TRUE(std::find(calls().begin(), calls().end(), "field.down") == calls().end())
      << "the button lies over the field and takes the press";
}

TEST_F(UITest, QueuedClicksAndTheAdvertOverlay) {
  e.queueClick("Canvas/ok");
  e.frame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  button->setActive(false);
  e.queueClick("Canvas/ok");
  e.frame(1.0f / 60);
  EXPECT_EQ(clicks, 1) << "an inactive button does not click";
}

// A layout where order and nesting disagree with creation: a panel of a higher order holds a
// button of order 0, a cover of order 1 lies under the panel, two tags share an order.
TEST(UIOrder, WhatIsDrawnOnTopIsWhatATapReaches) {
  eng::registerEngineComponents();
  eng::Engine e;
  auto element = [&](const char* name, eng::Object* parent, int order, glm::vec2 pos, glm::vec2 size) {
    eng::Object* o = e.scene().create(name, parent);
    auto* r = o->add<eng::UIRect>();
    r->order = order;
    r->position = pos;
    r->size = size;
    o->add<eng::Image>();
    return o;
  };
  eng::Object* canvas = element("Canvas", nullptr, 0, {0, 0}, {1280, 720});
  eng::Object* panel = element("painel", canvas, 2, {-200, 0}, {400, 400});
  eng::Object* button = element("botao", panel, 0, {100, 0}, {100, 100});
  eng::Object* cover = element("capa", canvas, 1, {0, 0}, {600, 600});
  eng::Object* tag1 = element("etiqueta1", canvas, 3, {250, 250}, {50, 50});
  eng::Object* tag2 = element("etiqueta2", canvas, 3, {250, 250}, {50, 50});
  eng::Object* hidden = element("escondido", canvas, 9, {0, 0}, {1280, 720});
  hidden->setActive(false);

  EXPECT_EQ(eng::uiDrawOrder(e.scene()), (std::vector<eng::Object*>{canvas, cover, panel, button, tag1, tag2}));
  struct Case {
    glm::vec2 at;
    eng::Object* hit;
  };
  const Case cases[] = {
      {{540, 360}, button},  // over the cover, in the panel of a higher order
      {{600, 500}, panel},   // the panel where it lies over the cover
      {{840, 360}, cover},   // the cover alone
      {{890, 610}, tag2},    // two of one order: the later made is on top
      {{10, 10}, canvas},
  };
  for (const Case& c : cases) {
    std::vector<eng::Object*> under;
    for (eng::Object* o : eng::uiDrawOrder(e.scene()))
      if (e.rectOf(*o).contains(c.at)) under.push_back(o);
    ASSERT_FALSE(under.empty());
    EXPECT_EQ(under.back(), c.hit) << "drawn on top at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(e.raycastUI(c.at), c.hit) << "tapped at " << c.at.x << "," << c.at.y;
  }
}

// The order is kept between asks; every change it follows from must show in the next ask,
// and what a tap reaches with it. Each case changes a fresh layout after the order was kept.
TEST(UIOrder, KeptOrderFollowsEveryChange) {
  eng::registerEngineComponents();
  struct Layout {
    eng::Engine e;
    eng::Object *canvas, *a, *b, *c, *plain;
    eng::Object* element(const char* name, eng::Object* parent, int order) {
      eng::Object* o = e.scene().create(name, parent);
      auto* r = o->add<eng::UIRect>();
      r->order = order;
      r->size = {100, 100};
      o->add<eng::Image>();
      return o;
    }
    Layout() {
      canvas = element("Canvas", nullptr, 0);
      a = element("a", canvas, 1);
      b = element("b", canvas, 2);
      c = element("c", a, 0);
      plain = e.scene().create("e", canvas);  // no rect: not in the order
    }
  };
  struct Case {
    const char* change;
    void (*apply)(Layout&);
    std::vector<const char*> order;
    const char* tapped;  // at the centre, where every element lies
  };
  const Case cases[] = {
      {"an order written", [](Layout& l) { l.a->get<eng::UIRect>()->order = 3; }, {"Canvas", "b", "a", "c"}, "c"},
      {"an object hidden", [](Layout& l) { l.b->setActive(false); }, {"Canvas", "a", "c"}, "c"},
      {"a parent hidden", [](Layout& l) { l.a->setActive(false); }, {"Canvas", "b"}, "b"},
      {"moved to another parent", [](Layout& l) { l.c->setParent(l.b); }, {"Canvas", "a", "b", "c"}, "c"},
      {"an element made", [](Layout& l) { l.element("d", l.canvas, 5); }, {"Canvas", "a", "c", "b", "d"}, "d"},
      {"a rect given to a plain object",
       [](Layout& l) { l.plain->add<eng::UIRect>()->order = 9; },
       {"Canvas", "a", "c", "b", "e"},
       "b"},
      {"an object destroyed",
       [](Layout& l) {
         l.e.scene().destroy(l.b);
         l.e.scene().flushDestroys();
       },
       {"Canvas", "a", "c"},
       "c"},
      {"a rect destroyed", [](Layout& l) { l.e.scene().destroy(l.b->get<eng::UIRect>()); }, {"Canvas", "a", "c"}, "c"},
  };
  for (const Case& k : cases) {
    Layout l;
    l.e.setScreenSize({1280, 720});
    const glm::vec2 centre{640, 360};
    ASSERT_EQ(eng::uiDrawOrder(l.e.scene()), (std::vector<eng::Object*>{l.canvas, l.a, l.c, l.b}));
    ASSERT_EQ(l.e.raycastUI(centre), l.b);
    k.apply(l);
    std::vector<std::string> names;
    for (eng::Object* o : eng::uiDrawOrder(l.e.scene())) names.push_back(o->name);
    EXPECT_EQ(names, std::vector<std::string>(k.order.begin(), k.order.end())) << k.change;
    eng::Object* hit = l.e.raycastUI(centre);
    EXPECT_EQ(hit ? hit->name : "", k.tapped) << k.change;
  }
}

TEST_F(UITest, LayoutScalesWithTheScreen) {
  e.setScreenSize({2560, 1440});
  eng::ScreenRect r = e.rectOf(*button);
  EXPECT_EQ(r.min, glm::vec2(1080, 620));
  EXPECT_EQ(r.max, glm::vec2(1480, 820));
  button->setLocalScale({0.5f, 0.5f, 1});
  r = e.rectOf(*button);
  EXPECT_EQ(r.max - r.min, glm::vec2(200, 100));
}

}  // namespace
