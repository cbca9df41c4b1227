// An advert over the game: the game's time stands still under it and nothing a person does
// reaches the scene, until the advert's close button is tapped; then the frame that was due
// runs, in that same call.

#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"
#include "support/probe.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

constexpr float kDt = 1.0f / 60;

struct AdvertCover : ::testing::Test {
  AdvertCover() {
    testing_support::registerProbe();
    calls().clear();
    e.setAdService(std::make_unique<eng::OfflineAdService>(0.0));
    e.setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    // A swipe field over the whole screen, and a button in its corner that counts clicks.
    eng::Object* field = e.scene().create("campo");
    auto* r = field->add<eng::UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->size = {0, 0};
    r->order = 0;
    field->add<eng::Image>();
    probe = field->add<Probe>();
    probe->logUpdates = false;
    eng::Object* b = e.scene().create("botao");
    auto* br = b->add<eng::UIRect>();
    br->anchorMin = br->anchorMax = {0, 0};
    br->position = {100, 100};
    br->order = 1;
    b->add<eng::Image>();
    b->add<eng::Button>()->addListener([this] { ++clicks; });
  }
  void showAdvert() {
    advert = e.ads().createInterstitial("");
    advert->load({});
    advert->show();
    ASSERT_TRUE(e.ads().overlayOpen());
  }
  eng::Engine e;
  Probe* probe = nullptr;
  int clicks = 0;
  std::unique_ptr<eng::Interstitial> advert;
};

TEST_F(AdvertCover, TheGameWaitsTenSecondsUnderTheAdvertTakesNothingAndGoesOnWithTheFrameDue) {
  e.frame(kDt);
  // A swipe in progress and a key held when the advert comes.
  e.input().queuePointer({eng::PointerInput::Type::Down, 1, {640, 360}});
  e.input().queueKeyDown("a");
  e.frame(kDt);
  e.input().queuePointer({eng::PointerInput::Type::Move, 1, {900, 360}});
  e.frame(kDt);
  ASSERT_TRUE(probe->record && probe->record->dragging);
  const int updates = probe->updates;
  const uint64_t frame = e.frameCount();
  showAdvert();
  calls().clear();

  // Ten seconds under the advert: keys, a swipe, a tap on the button and a queued click.
  for (int i = 0; i < 600; ++i) {
    if (i == 10) e.input().queueKeyDown("d");
    if (i == 20) e.input().queueKeyUp("a");
    if (i == 30) {
      e.input().queuePointer({eng::PointerInput::Type::Down, 2, {640, 360}});
      e.input().queuePointer({eng::PointerInput::Type::Move, 2, {200, 360}});
    }
    if (i == 40) e.input().queueTap({100, 100});
    if (i == 50) e.queueClick("botao");
    e.frame(kDt);
    ASSERT_FALSE(e.frameRan());
    ASSERT_EQ(e.deltaTime(), 0.0f);
  }
  EXPECT_EQ(e.frameCount(), frame) << "no frame ran under the advert";
  EXPECT_EQ(probe->updates, updates);
  EXPECT_EQ(calls(), (std::vector<std::string>{"probe.up"}))
      << "the swipe in progress ended when the advert came, and nothing else reached the field";
  EXPECT_FALSE(probe->record->dragging);
  EXPECT_TRUE(e.ads().overlayOpen()) << "a tap anywhere but on its close button leaves it up";

  // The tap on the close button closes it and the frame that was due runs in that call.
  calls().clear();
  e.input().queueTap(e.advertCloseRect().center());
  e.frame(kDt);
  EXPECT_TRUE(e.frameRan());
  EXPECT_FALSE(e.ads().overlayOpen());
  EXPECT_EQ(e.frameCount(), frame + 1);
  EXPECT_EQ(probe->updates, updates + 1);
  EXPECT_FLOAT_EQ(e.deltaTime(), kDt) << "the frame after the advert is an ordinary frame, not ten seconds long";
  EXPECT_TRUE(calls().empty()) << "the close tap does not reach the field beneath";
  EXPECT_FALSE(e.input().keyDown("d")) << "a key pressed under the advert never reaches the game";
  EXPECT_FALSE(e.input().keyHeld("d"));
  EXPECT_FALSE(e.input().keyHeld("a")) << "a key let go under the advert is let go";
  EXPECT_EQ(clicks, 0);

  // From here on the game takes its input again.
  e.input().queueTap({100, 100});
  e.frame(kDt);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
