// The four cutscene directors: their common timeline, every ending loader's scene and time, and
// the directors' own actions (the objects and burst of cobra, the leap and its sounds, the walk
// to the anchor and the climb).

#include <functional>
#include <string>

#include "endings_fixture.hpp"

namespace {

using endings_test::Ending;
using endings_test::EndingTest;
using endings_test::framesIn;
using endings_test::kDt;

class Cutscene : public EndingTest {};

// What the common timeline drives.
struct Parts {
  float* tempo;
  eng::Color* cor;
};

struct Director {
  const char* name;
  std::function<Parts(Ending&)> build;
  float revealUntil, revealRate, coverAfter, leaveAfter;
  bool silencesAtStart;  // the music starts at 0 rather than at the scene's volume
  bool setsTimeScale;
  bool mute;         // the music switched off holds the volume at 0 in every frame
  const char* next;  // for character 3
};

template <class B>
Parts parts(B* b) {
  return {&b->tempo, &b->cor};
}

const Director kDirectors[] = {
    {"cobra", [](Ending& e) { return parts(e.cobra()); }, 15, 2, 15, 18, true, false, true, "final2_3"},
    {"personagem_final", [](Ending& e) { return parts(e.personagem_final()); }, 13, 4, 13, 16, false, true, true,
     "final4_3"},
    {"subindo_ancora", [](Ending& e) { return parts(e.subindo_ancora()); }, 15, 2, 15, 18, true, true, false, "final6"},
    {"zeramento_barco", [](Ending& e) { return parts(e.zeramento_barco()); }, 15, 2, 25, 27, true, false, true,
     "final7"},
};

TEST_F(Cutscene, EachDirectorRevealsCoversAndLeavesOnItsTimelineWithTheMusicFollowingTheSwitch) {
  for (const Director& d : kDirectors) {
    for (int musica : {keys::kOn, keys::kOff}) {
      SCOPED_TRACE(testing::Message() << d.name << (musica == keys::kOn ? ", music on" : ", music off"));
      Ending e(3, musica);
      Parts p = d.build(e);
      const bool on = musica == keys::kOn;
      const float k = d.revealRate, C = d.coverAfter;
      const float start = d.silencesAtStart ? 0 : Ending::kSceneVolume;
      struct Check {
        float t, alpha, volumeOn;
      };
      // Revealed from the 1 s mark at k a second and held; covered again at 1 a second. The
      // music rises at 1 a second from the 1 s mark to full, and falls with the cover.
      const Check checks[] = {
          {1, 1, start},
          {1 + 0.5f / k, 0.5f, start + 0.5f / k},
          {1 + 1 / k, 0, start + 1 / k},
          {1.5f, 0, start + 0.5f},
          {2, 0, 1},
          {C, 0, 1},
          {C + 0.5f, 0.5f, 0.5f},
          {d.leaveAfter, d.leaveAfter - C, 0},
      };
      int checked = 0;
      float painted = 1;
      while (e.frame()) {
        EXPECT_EQ(e.picture->color.a, painted) << "painted as the previous frame left it";
        painted = p.cor->a;
        // Switched off, the music is held at 0 (or never raised from it) in every frame.
        if (!on) {
          ASSERT_EQ(e.music->volume(), 0) << "at " << *p.tempo;
        }
        for (const Check& c : checks) {
          if (*p.tempo != c.t) continue;
          SCOPED_TRACE(testing::Message() << "at " << c.t << " s");
          EXPECT_FLOAT_EQ(p.cor->a, c.alpha);
          if (on) {
            EXPECT_FLOAT_EQ(e.music->volume(), std::min(c.volumeOn, 1.0f));
          }
          EXPECT_TRUE(e.loads.empty());
          ++checked;
        }
      }
      EXPECT_EQ(checked, static_cast<int>(std::size(checks)));
      EXPECT_EQ(e.loads, std::vector<std::string>{d.next});
    }
  }
}

TEST_F(Cutscene, MusicSwitchedOffDuringTheSceneFallsSilentExceptOnTheAnchor) {
  for (const Director& d : kDirectors) {
    SCOPED_TRACE(d.name);
    Ending e;
    d.build(e);
    for (int i = 0; i < framesIn(2); ++i) e.frame();
    ASSERT_EQ(e.music->volume(), 1);
    e.e.settings().setInt(keys::musica, keys::kOff);
    e.frame();
    EXPECT_EQ(e.music->volume(), d.mute ? 0 : 1);
  }
}

TEST_F(Cutscene, TwoDirectorsSetTheTimeScaleBackToOneAndTheOthersKeepTheSlowMotion) {
  for (const Director& d : kDirectors) {
    SCOPED_TRACE(d.name);
    Ending e;
    d.build(e);
    e.e.setTimeScale(0.2f);
    e.frame();
    EXPECT_FLOAT_EQ(e.e.timeScale(), d.setsTimeScale ? 1.0f : 0.2f);
  }
}

TEST_F(Cutscene, EveryEndingLoadsItsSceneInTheFirstFramePastItsTime) {
  struct Loader {
    const char* name;
    std::function<void(Ending&)> build;
    float seconds;  // after the scene starts
    const char* scene;
    bool byCharacter;
  } loaders[] = {
      {"cobra", [](Ending& e) { e.cobra(); }, 18, "final2_3", true},
      {"personagem_final", [](Ending& e) { e.personagem_final(); }, 16, "final4_3", true},
      {"subindo_ancora", [](Ending& e) { e.subindo_ancora(); }, 18, "final6", false},
      {"zeramento_barco", [](Ending& e) { e.zeramento_barco(); }, 27, "final7", false},
      {"zeramento", [](Ending& e) { e.zeramento(); }, 65, "slogan", false},
      // Its clock starts at -1.
      {"final", [](Ending& e) { e.showcase(); }, 218, "inicioINTRO", false},
  };
  for (const Loader& l : loaders) {
    SCOPED_TRACE(l.name);
    Ending e;
    l.build(e);
    const float elapsed = e.framesUntilLoad(framesIn(l.seconds + 1)) * kDt;
    EXPECT_EQ(e.loads, std::vector<std::string>{l.scene});
    EXPECT_GT(elapsed, l.seconds);
    EXPECT_LE(elapsed, l.seconds + kDt);
    if (!l.byCharacter) continue;
    // Any other stored character reads as the first: its scene loads at the same moment.
    Ending other(7);
    l.build(other);
    const float otherElapsed = other.framesUntilLoad(framesIn(l.seconds + 1)) * kDt;
    const std::string scene(l.scene);
    EXPECT_EQ(other.loads, std::vector<std::string>{scene.substr(0, scene.size() - 1) + "1"});
    EXPECT_EQ(otherElapsed, elapsed);
  }
}

TEST_F(Cutscene, TheSnakesEndingShowsItsTwoObjectsInTurnAndOneBurst) {
  Ending e;
  endings::cobra* b = e.cobra();  // delay 3
  float first = -1, second = -1, burst = -1;
  while (e.frame()) {
    EXPECT_FALSE(b->obj[0]->activeSelf()) << "entry 0 is not touched";
    if (first < 0 && b->obj[1]->activeSelf()) first = b->tempo;
    if (second < 0 && b->obj[2]->activeSelf()) second = b->tempo;
    if (burst < 0 && e.count("estouro")) {
      burst = b->tempo;
      EXPECT_EQ(e.last("estouro")->position(), e.self->position());
    }
    EXPECT_LE(e.count("estouro"), 1);
  }
  EXPECT_EQ(first, 3 + kDt);
  EXPECT_EQ(second, 10 + kDt);
  EXPECT_EQ(burst, 6 + kDt);
}

TEST_F(Cutscene, TheLeapRunsJumpsWithTheSnakeAndPlaysItsSoundsAtTheirTimes) {
  Ending e;
  endings::personagem_final* b = e.personagem_final();
  b->cobra->setActive(false);
  struct Sound {
    const char* name;
    float at;
    float heard = -1;
  } sounds[] = {{"pulo", 1.8f}, {"mergulhando", 3}, {"estouro", 4}};
  eng::Animation* anim = b->anim.get();
  while (e.frame() && b->tempo < 6) {
    const float t = b->tempo;
    for (Sound& s : sounds) {
      if (s.heard >= 0 || !e.count(s.name)) continue;
      s.heard = t;
      EXPECT_EQ(e.last(s.name)->position(), e.self->position()) << s.name << " where the character is";
    }
    if (t < 2) {
      EXPECT_EQ(anim->current(), "correndo");
    }
    if (t > 2) {
      EXPECT_EQ(anim->current(), "pulando") << "no new clip after the jump, at " << t;
    }
    EXPECT_EQ(b->cobra->activeSelf(), t > 2);
    // Forward at 3 a second all along.
    EXPECT_NEAR(e.self->position().z, 3 * t, 1e-3f);
  }
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.name);
    EXPECT_GT(s.heard, s.at);
    EXPECT_LE(s.heard, s.at + kDt);
    EXPECT_EQ(e.count(s.name), 1);
  }
  // Raised about 2.5 units by the half-second jump, and kept there.
  EXPECT_NEAR(e.self->position().y, 2.5f, 0.1f);
}

TEST_F(Cutscene, TheWalkerClimbsTheFrameAfterItHasComeWithinThreeUnitsOfTheAnchor) {
  struct Case {
    const char* what;
    float distance;
    int walking;  // frames in which the walker steps
  } cases[] = {
      // 2 units a second, 1/32 a frame: 2.96875 left before the 226th step.
      {"from 10 units", 10, 226},
      {"from within 3 units: one step all the same", 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Ending e;
    endings::subindo_ancora* b = e.subindo_ancora(k.distance);
    eng::Object* walker = b->corpo.get();
    int walked = 0;
    for (float z = walker->position().z; e.frame() && b->tempo < 10;) {
      if (walker->position().z != z) ++walked;
      z = walker->position().z;
      if (walked < k.walking) {
        EXPECT_TRUE(walker->activeSelf());
      }
    }
    EXPECT_EQ(walked, k.walking);
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_TRUE(b->corpo_subindo->activeSelf());
    // The rope rises at the walking speed in every frame after the last step.
    const int climbing = framesIn(b->tempo) - k.walking;
    EXPECT_NEAR(b->corda->position().y, 2 * kDt * climbing, 1e-3f);
  }
}

}  // namespace
