// The window's pointers in the engine's screen pixels, and the hovered button.
#ifdef LANERUN_HAS_WINDOW

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/gl/pointer.hpp"

namespace {

TEST(WindowPointer, WindowAndTouchPointsTurnIntoPixelsFromTheBottomLeft) {
  // A high-DPI window: 640 x 360 points drawn on 1280 x 720 pixels.
  EXPECT_EQ(gfx::windowToScreen({0, 0}, {2, 2}, 720), glm::vec2(0, 720));
  // Twice (640, 360) points is (1280, 720) pixels from the top left; flipping y gives 720 - 720 =
  // 0.
  EXPECT_EQ(gfx::windowToScreen({640, 360}, {2, 2}, 720), glm::vec2(1280, 0));
  EXPECT_EQ(gfx::windowToScreen({100, 50}, {1, 1}, 720), glm::vec2(100, 670));
  // Touches come as fractions of the window: x is 0.25 * 1280 = 320, y is 720 - 0.25 * 720 = 540.
  EXPECT_EQ(gfx::fingerToScreen({0.25f, 0.25f}, {1280, 720}), glm::vec2(320, 540));
  EXPECT_EQ(gfx::fingerToScreen({1, 1}, {1280, 720}), glm::vec2(1280, 0));
}

class WindowHover : public ::testing::Test {
 protected:
  void SetUp() override { eng::registerEngineComponents(); }
  // A full-screen canvas with a button of 200 x 100 at the centre holding a label.
  eng::Object* button(const std::string& name, glm::vec2 position) {
    eng::Object* b = e.scene().create(name, canvas());
    auto* r = b->add<eng::UIRect>();
    r->position = position;
    r->size = {200, 100};
    b->add<eng::Image>();
    b->add<eng::Button>();
    eng::Object* label = e.scene().create("texto", b);
    auto* lr = label->add<eng::UIRect>();
    // Anchors from 0 to 1 with no size of its own stretch the label over the whole button, so the
    // mouse over the button is over the label too.
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->size = {0, 0};
    label->add<eng::Text>();
    return b;
  }
  eng::Object* canvas() {
    // Made on first use, so the buttons of one test share a canvas.
    if (!canvas_) {
      canvas_ = e.scene().create("Canvas");
      auto* r = canvas_->add<eng::UIRect>();
      r->anchorMin = {0, 0};
      r->anchorMax = {1, 1};
      r->size = {0, 0};
    }
    return canvas_;
  }
  bool hovered(eng::Object* b) { return b->get<eng::Button>()->hovered; }
  eng::Engine e;
  eng::Object* canvas_ = nullptr;
};

TEST_F(WindowHover, OnlyTheInteractableButtonUnderTheMouseIsHovered) {
  eng::Object* a = button("a", {-300, 0});
  eng::Object* b = button("b", {300, 0});
  // Positions count from the screen's centre, (640, 360): a spans x 240 to 440, b 840 to 1040.
  glm::vec2 overA(640 - 300, 360), overB(640 + 300, 360);
  gfx::markHovered(e, overA);  // over a's label, which is a's child
  EXPECT_TRUE(hovered(a));
  EXPECT_FALSE(hovered(b));
  gfx::markHovered(e, overB);
  EXPECT_FALSE(hovered(a)) << "leaving a button clears it";
  EXPECT_TRUE(hovered(b));
  gfx::markHovered(e, {5, 5});
  EXPECT_FALSE(hovered(b));
  // The mouse goes back to where b lit up before, so only this flag can make the difference.
  b->get<eng::Button>()->interactable = false;
  gfx::markHovered(e, overB);
  EXPECT_FALSE(hovered(b)) << "a switched-off button does not light up";
}

TEST_F(WindowHover, NothingIsHoveredUnderTheAdvert) {
  eng::Object* a = button("a", {0, 0});
  auto ads = std::make_unique<eng::OfflineAdService>(0.0);
  // The engine takes over the service in the move below; this pointer still reaches it to tick it
  // and open the advert.
  auto* service = ads.get();
  e.setAdService(std::move(ads));
  auto ad = service->createInterstitial("x");
  ad->load({});
  service->tick(0.1);
  ad->show();
  ASSERT_TRUE(service->overlayOpen());
  // The middle of the button, which would be hovered with no advert up.
  gfx::markHovered(e, {640, 360});
  EXPECT_FALSE(hovered(a));
}

}  // namespace

#endif  // LANERUN_HAS_WINDOW
