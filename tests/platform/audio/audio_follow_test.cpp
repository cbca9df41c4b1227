// The mixer follows the scene's audio sources: plays, restarts, stops, volumes, and what
// happens to a sound whose source goes away.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/core/engine.hpp"

namespace {

// Plays a scene's audio sources through a SourceFollower into a Recorder, which stands in for real
// voices and writes each start, stop and volume change as a line of text. The tests change a
// source, call update, then take the lines written since the last take, so the order of the calls
// counts as well as their content. The fixture is built anew for each test, so ids begin at 1 each
// time, and the #n in a line ties a stop or volume to its start.
struct Recorder : audio::Voices {
  std::vector<std::string> log;
  uint64_t next = 1;
  uint64_t start(const std::string& clip, bool loop, float volume) override {
    // to_string writes six decimals, so the first four characters turn 0.500000 into 0.50. This
    // cuts instead of rounding, and gives two decimals only for volumes from 0 up to below 10.
    log.push_back("start " + clip + (loop ? " loop " : " once ") + std::to_string(volume).substr(0, 4) + " #" +
                  std::to_string(next));
    return next++;
  }
  void stop(uint64_t id) override { log.push_back("stop #" + std::to_string(id)); }
  void setVolume(uint64_t id, float volume, bool) override {
    log.push_back("volume #" + std::to_string(id) + " " + std::to_string(volume).substr(0, 4));
  }
  // Leaves the log empty, so the next expectation sees only what later updates caused.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

class AudioFollow : public ::testing::Test {
 protected:
  void SetUp() override { eng::registerEngineComponents(); }
  eng::AudioSource* source(const std::string& clip, bool loop, bool onAwake) {
    eng::Object* o = e.scene().create(clip);
    auto* s = o->add<eng::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    if (onAwake) s->play();
    return s;
  }
  eng::Engine e;
  audio::SourceFollower follower;
  Recorder voices;
  using Log = std::vector<std::string>;
};

TEST_F(AudioFollow, MusicStartsOnceFollowsItsVolumeRestartsAndStops) {
  auto* music = source("musica_fase", true, true);
  music->setVolume(0.5f);
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"start musica_fase loop 0.50 #1"});
  music->setVolume(0.25f);
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"volume #1 0.25"}) << "a playing source is not started again";
  music->play();
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), (Log{"stop #1", "start musica_fase loop 0.25 #2"})) << "a new play starts over";
  music->stop();
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"stop #2"});
  follower.update(e, voices);
  EXPECT_TRUE(voices.take().empty());
}

TEST_F(AudioFollow, SilentSourcesStartNothing) {
  source("musica_menu", true, false);
  follower.update(e, voices);
  EXPECT_TRUE(voices.take().empty());
}

TEST_F(AudioFollow, GoneSourcesEndTheirMusicButLetEffectsPlayOut) {
  auto* music = source("musica_fase", true, true);
  auto* jump = source("pulo", false, true);
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), (Log{"start musica_fase loop 1.00 #1", "start pulo once 1.00 #2"}));
  e.scene().destroy(&jump->object());
  music->object().setActive(false);
  // No frame runs in this test, so the queued destroy has to be carried out by hand before the
  // follower looks at the scene again.
  e.scene().flushDestroys();
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"stop #1"}) << "the effect of a removed sound template plays to its end";
  // Voice #2 was never told to stop, yet its source is no longer tracked: letting an effect play
  // out does not mean following it.
  EXPECT_EQ(follower.followed(), 0u);
  // Back on: a source that is still marked playing plays again.
  music->object().setActive(true);
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"start musica_fase loop 1.00 #3"});
}

TEST_F(AudioFollow, ADisabledSourceIsNotFollowed) {
  auto* music = source("musica_fase", true, true);
  follower.update(e, voices);
  voices.take();
  music->enabled = false;
  follower.update(e, voices);
  EXPECT_EQ(voices.take(), Log{"stop #1"});
}

}  // namespace
