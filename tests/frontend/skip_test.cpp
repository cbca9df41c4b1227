// Screens that run on their own clock (the logo screens, the endings, the showcase): the first
// viewing is the screen as it is; once it has run to its own end, it can be skipped by a tap
// or the space key, "PULAR" showing a second in.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "game/session.hpp"
#include "platform/headless/headless.hpp"
#include "state/keys.hpp"
#include "state/state.hpp"
#include "support/run.hpp"

namespace {

constexpr float kDt = 1.0f / 60;

struct Screen {
  explicit Screen(const std::string& name, const std::map<std::string, std::string>& sets = {},
                  float timeScale = 1.0f) {
    state::resetAll();
    game::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.sets = {{"personagem", "2"}, {"aviso", "2"}};
    for (auto& kv : sets) o.sets.push_back(kv);  // later ones win
    session = std::make_unique<game::Session>(o);
    e().setScreenSize({headless::kScreenWidth, headless::kScreenHeight});
    e().setTimeScale(timeScale);
    session->start(name);
  }
  ~Screen() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  eng::Engine& e() { return session->engine(); }
  // Frames until the scene changes, at most n; the number run.
  int until(int n) {
    const std::string name = e().scene().name();
    for (int i = 1; i <= n; ++i) {
      e().frame(kDt);
      if (e().scene().name() != name) return i;
    }
    return n + 1;
  }
  float pular() {
    eng::Object* t = e().scene().findPath("pular/fundo/texto");
    return t ? t->get<eng::Text>()->color.a : -1;
  }
  std::filesystem::path dir = testing_support::tempDir("skip");
  std::unique_ptr<game::Session> session;
};

TEST(Skip, AScreenSeenThroughCanBeSkippedByATapOrSpaceOnceItsSkipShows) {
  struct Case {
    const char* scene;
    const char* next;
    float timeScale;  // as the scene is entered
    bool space;
    bool toItsEnd;  // the first viewing played to its end (the long ones are left at a taste)
  } cases[] = {
      {"aviso", "inicioINTRO", 1, false, true}, {"slogan", "inicio", 1, true, true},
      {"final3_2", "final2_2", 0.2f, false},    {"final2_2", "final4_2", 1, true},
      {"final4_2", "final6", 1, false},         {"final6", "final7", 1, true, true},
      {"final7", "inicioINTRO", 1, false},      {"final5_2", "slogan", 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    // The first viewing: no skip, however the player taps; run to its own end, it is stored as seen.
    {
      Screen s(k.scene, {}, k.timeScale);
      for (int i = 0; i < 120; ++i) {
        s.e().input().queueTap({640, 360});
        s.e().input().queueKeyDown("space");
        s.e().input().queueKeyUp("space");
        s.e().frame(kDt);
        ASSERT_EQ(s.e().scene().name(), k.scene) << "frame " << i;
      }
      EXPECT_EQ(s.pular(), 0.0f);
      if (k.toItsEnd) {
        s.until(60 * 60);
        EXPECT_EQ(s.e().scene().name(), k.next);
        EXPECT_EQ(s.e().settings().getInt(keys::visto(k.scene)), keys::kDone);
      }
    }
    // Seen through: "PULAR" a second in, and the skip.
    {
      Screen s(k.scene, {{keys::visto(k.scene), "2"}}, k.timeScale);
      for (int i = 0; i < 50; ++i) s.e().frame(kDt);
      EXPECT_EQ(s.pular(), 0.0f) << "not before a second";
      s.e().input().queueTap({640, 360});
      s.e().frame(kDt);
      ASSERT_EQ(s.e().scene().name(), k.scene) << "a tap before the skip shows does nothing";
      for (int i = 0; i < 15; ++i) s.e().frame(kDt);
      EXPECT_EQ(s.pular(), 1.0f);
      if (k.space) {
        s.e().input().queueKeyDown("space");
        s.e().input().queueKeyUp("space");
      } else {
        s.e().input().queueTap({200, 600});
      }
      EXPECT_EQ(s.until(1), 1);
      EXPECT_EQ(s.e().scene().name(), k.next);
    }
  }
}

TEST(Skip, TheLogoIsNotSkippedWhileTheNoticeIsDue) {
  Screen s("slogan", {{keys::visto("slogan"), "2"}, {"aviso", "0"}});
  for (int i = 0; i < 120; ++i) {
    s.e().input().queueTap({640, 360});
    s.e().frame(kDt);
  }
  EXPECT_EQ(s.e().scene().name(), "slogan");
  EXPECT_EQ(s.pular(), 0.0f);
  s.until(8 * 60);
  EXPECT_EQ(s.e().scene().name(), "aviso");
}

}  // namespace
