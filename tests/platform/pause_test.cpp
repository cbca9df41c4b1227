// The game's pause: from the frame after it is asked for, the game's time stands still and
// the game is its pause screen; it goes on from the frame after it is let go, and a scene load
// ends it.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/headless/headless.hpp"
#include "support/probe.hpp"

using testing_support::calls;
using testing_support::Probe;

namespace {

constexpr float kDt = 1.0f / 60;

struct GamePause : ::testing::Test {
  GamePause() {
    testing_support::registerProbe();
    calls().clear();
    e.setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    // The game: a swipe field over the screen, a button, a falling body, a behaviour.
    game = probe("jogo");
    field = uiObject("campo", {0, 0}, {1, 1}, nullptr);
    fieldProbe = field->add<Probe>();
    fieldProbe->label = "campo";
    fieldProbe->logUpdates = false;
    eng::Object* b = uiObject("botao", {0, 0}, {0, 0}, nullptr);
    b->add<eng::Button>()->addListener([this] { ++gameClicks; });
    body = e.scene().create("corpo");
    body->add<eng::RigidBody>();
    body->setPosition({0, 10, 0});
    // The pause screen, with a behaviour and a button of its own.
    screen = e.scene().create("pausa");
    screen->add<eng::UIRect>()->order = 5;
    screenProbe = probe("tela", screen);
    game->logUpdates = screenProbe->logUpdates = false;
    eng::Object* ok = uiObject("continuar", {0.5f, 0.5f}, {0.5f, 0.5f}, screen);
    ok->add<eng::Button>()->addListener([this] { ++screenClicks; });
  }
  Probe* probe(const std::string& label, eng::Object* parent = nullptr) {
    auto* p = e.scene().create(label, parent)->add<Probe>();
    p->label = label;
    return p;
  }
  eng::Object* uiObject(const std::string& name, glm::vec2 amin, glm::vec2 amax, eng::Object* parent) {
    eng::Object* o = e.scene().create(name, parent);
    auto* r = o->add<eng::UIRect>();
    r->anchorMin = amin;
    r->anchorMax = amax;
    r->size = amin == amax ? glm::vec2(200, 200) : glm::vec2(0, 0);
    r->position = amin == amax && amin == glm::vec2(0, 0) ? glm::vec2(100, 100) : glm::vec2(0, 0);
    o->add<eng::Image>();
    return o;
  }
  eng::Engine e;
  Probe *game = nullptr, *fieldProbe = nullptr, *screenProbe = nullptr;
  eng::Object *field = nullptr, *body = nullptr, *screen = nullptr;
  int gameClicks = 0, screenClicks = 0;
};

TEST_F(GamePause, TheGameStandsStillAndOnlyThePauseScreenRunsAndTakesTaps) {
  e.frame(kDt);
  // A swipe under way when the pause comes.
  e.input().queuePointer({eng::PointerInput::Type::Down, 1, {640, 200}});
  e.frame(kDt);
  e.input().queuePointer({eng::PointerInput::Type::Move, 1, {900, 200}});
  e.frame(kDt);
  ASSERT_TRUE(fieldProbe->record && fieldProbe->record->dragging);
  calls().clear();
  e.pauseOn(screen);  // as the pause screen's behaviour asks, in the frame before
  const int updates = game->updates, screenUpdates = screenProbe->updates;
  const float y = body->position().y;
  const uint64_t frame = e.frameCount();

  for (int i = 0; i < 120; ++i) {
    if (i == 10) e.input().queueTap({200, 200});  // on the game's button
    if (i == 20) e.queueClick("botao");
    if (i == 30) e.input().queuePointer({eng::PointerInput::Type::Move, 1, {300, 200}});
    e.frame(kDt);
    ASSERT_TRUE(e.paused());
    ASSERT_EQ(e.deltaTime(), 0.0f);
  }
  EXPECT_EQ(e.frameCount(), frame + 120) << "paused frames are frames: the pause screen runs in them";
  EXPECT_EQ(game->updates, updates);
  EXPECT_EQ(screenProbe->updates, screenUpdates + 120);
  EXPECT_EQ(body->position().y, y) << "no physics while paused";
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"campo.up"})) << "the swipe ended when the pause came, and no more";
  EXPECT_FALSE(fieldProbe->record->dragging);

  e.input().queueTap({640, 360});  // the screen's own button
  e.frame(kDt);
  EXPECT_EQ(screenClicks, 1);

  e.pauseOn(nullptr);
  e.frame(kDt);
  EXPECT_FALSE(e.paused());
  EXPECT_EQ(game->updates, updates + 1);
  EXPECT_LT(body->position().y, y);
  e.input().queueTap({200, 200});
  e.frame(kDt);
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(GamePause, ASceneLoadEndsThePause) {
  e.setSceneBuilder([](const std::string& name, uint64_t) { return std::make_unique<eng::Scene>(name); });
  e.pauseOn(screen);
  e.frame(kDt);
  e.frame(kDt);
  ASSERT_TRUE(e.paused());
  e.requestLoad("outra");
  e.frame(kDt);
  e.frame(kDt);
  EXPECT_EQ(e.scene().name(), "outra");
  EXPECT_FALSE(e.paused());
  EXPECT_GT(e.deltaTime(), 0.0f);
}

}  // namespace
