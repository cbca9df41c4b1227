// The advert manager: one manager and one request per scene, shown once when loaded.

#include <gtest/gtest.h>

#include "ads/InterstitialAdvert.hpp"
#include "ads/fake_ads.hpp"
#include "ads/register.hpp"
#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace {

using ads::InterstitialAdvert;

// Each test gets its own fixture, so a fresh engine, and SetUp resets the global state that would
// otherwise carry a manager over between tests.
class Adverts : public ::testing::Test {
 protected:
  static constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";
  void SetUp() override {
    eng::registerEngineComponents();
    ads::registerBehaviours(eng::Registry::instance());
    state::resetAll();
    e.setConfig("ad_unit_id", kUnit);
  }
  // The raw pointer is taken before the move because the engine then owns the service; the
  // reference is good only while the engine keeps it.
  eng::OfflineAdService& offline(double delay) {
    auto s = std::make_unique<eng::OfflineAdService>(delay);
    auto* p = s.get();
    e.setAdService(std::move(s));
    return *p;
  }
  eng::Engine e;
};

TEST_F(Adverts, TheFirstRequestMakesTheManagerWhichAsksForOneAdvertThenInitialisesTheService) {
  auto fake = std::make_unique<ads_test::FakeAdService>(1000);
  auto* service = fake.get();
  e.setAdService(std::move(fake));
  EXPECT_FALSE(state::InterstitialAdvert::mInstance);
  InterstitialAdvert& m = InterstitialAdvert::manager();
  EXPECT_EQ(state::InterstitialAdvert::mInstance.get(), &m);
  EXPECT_EQ(&InterstitialAdvert::manager(), &m);
  // The exact log also proves that the second manager() call asked the service for nothing more.
  EXPECT_EQ(service->log,
            (std::vector<std::string>{std::string("create ") + kUnit, "load", std::string("initialize ") + kUnit}));
  // Its own empty object in the current scene.
  EXPECT_EQ(m.object().scene(), &e.scene());
  // The manager itself is the single component.
  EXPECT_EQ(m.object().components().size(), 1u);
}

TEST_F(Adverts, AnAdvertIsShownInTheFirstFrameItIsLoadedAndOnlyOnce) {
  eng::OfflineAdService& s = offline(0.5);
  int shownAt = -1;
  for (int i = 0; i < 30; ++i) {
    e.frame(0.1f);
    InterstitialAdvert::manager().ads();
    // Keeps only the first frame with a show. Frame 0 makes the request after its tick, so frames
    // 1 to 5 supply the 5 x 0.1 seconds; the remaining frames would expose a second show.
    if (s.shownCount() == 1 && shownAt < 0) shownAt = i;
  }
  EXPECT_EQ(s.createdCount(), 1);
  EXPECT_EQ(s.initializeCount(), 1);
  EXPECT_EQ(s.shownCount(), 1);
  EXPECT_TRUE(s.overlayOpen());
  // Made in frame 0, it loads after half a second of real time, ticked at the start of a frame.
  EXPECT_EQ(shownAt, 5);
}

TEST_F(Adverts, AnAdvertThatNeverLoadsIsNeverShown) {
  eng::OfflineAdService& s = offline(-1);
  for (int i = 0; i < 100; ++i) {
    e.frame(0.1f);
    InterstitialAdvert::manager().ads();
  }
  EXPECT_EQ(s.createdCount(), 1);
  EXPECT_EQ(s.shownCount(), 0);
  EXPECT_FALSE(s.overlayOpen());
}

TEST_F(Adverts, EachSceneMakesItsOwnManagerAndRequest) {
  // With no delay the advert is ready at the first ads() call, without a frame in between.
  eng::OfflineAdService& s = offline(0);
  InterstitialAdvert::manager().ads();
  EXPECT_EQ(s.shownCount(), 1);
  e.setScene(std::make_unique<eng::Scene>("next"));
  // Replacing the scene leaves the shared handle empty, which is what makes the next manager()
  // call build a second manager and request.
  EXPECT_FALSE(state::InterstitialAdvert::mInstance);
  InterstitialAdvert& m = InterstitialAdvert::manager();
  EXPECT_EQ(m.object().scene(), &e.scene());
  EXPECT_EQ(s.createdCount(), 2);
  m.ads();
  EXPECT_EQ(s.shownCount(), 2);
}

}  // namespace
