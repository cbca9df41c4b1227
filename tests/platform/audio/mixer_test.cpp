// The shared mixer: what the device pulls out of it, without any device.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/core/assets.hpp"

namespace {

// The clips are kept as 16-bit samples: what comes out is the float's within half a step.
constexpr float kHalfStep = 0.5f * audio::kPcmStep;

// Gives each test a mixer that already has a rate, since start answers 0 without one, and a short
// clip of constant level, so any expected sample can be worked out by hand.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A clip of 100 samples at 0.5, whatever the rate.
    eng::Assets::instance().addSound("mixer_test_step", [](int) { return std::vector<float>(100, 0.5f); });
    mixer.setRate(48000);
  }
  // Plays the device's part. Samples are interleaved, so frame i has its left sample at 2 * i and
  // its right at 2 * i + 1. The buffer is filled with -9, which tanh can never give, so a sample
  // the mixer failed to write would show.
  std::vector<float> pull(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
    mixer.mix(out.data(), frames);
    return out;
  }
  audio::Mixer mixer;
};

TEST_F(MixerTest, AnEffectPlaysToItsEndOnBothChannelsAndIsDropped) {
  ASSERT_NE(mixer.start("mixer_test_step", false, 1.0f), 0u);
  auto out = pull(150);
  // The mix goes through tanh, so a lone voice at 0.5 comes out near 0.462.
  EXPECT_NEAR(out[0], std::tanh(0.5f), kHalfStep);
  EXPECT_FLOAT_EQ(out[1], out[0]) << "the same on the right";
  EXPECT_NEAR(out[2 * 99], std::tanh(0.5f), kHalfStep);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f) << "silence after the clip, not what was in the buffer";
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST_F(MixerTest, ALoopWrapsAndFollowsItsVolumeUntilStopped) {
  uint64_t id = mixer.start("mixer_test_step", true, 0.5f);
  auto out = pull(250);
  // Frame 249 is sample 49 of the third pass over the 100 samples. The clip's 0.5 times the volume
  // 0.5 gives the 0.25 under the tanh.
  EXPECT_NEAR(out[2 * 249], std::tanh(0.25f), kHalfStep) << "still playing past two lengths of the clip";
  mixer.setVolume(id, 1.0f, true);
  EXPECT_NEAR(pull(1)[0], std::tanh(0.5f), kHalfStep);
  mixer.stop(id);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.0f);
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST_F(MixerTest, VoicesAddUpUnderASoftCeiling) {
  for (int i = 0; i < 4; ++i) mixer.start("mixer_test_step", false, 1.0f);
  float s = pull(1)[0];
  // Four voices of 0.5 sum to 2.0 before the curve is applied, and tanh(2.0) is about 0.964.
  // Bending each voice first and adding afterwards would give about 1.85.
  EXPECT_NEAR(s, std::tanh(2.0f), kHalfStep);
  EXPECT_LT(s, 1.0f) << "four voices at 0.5 bend below full scale instead of clipping";
}

TEST_F(MixerTest, AMusicStartedBeforeItIsMadeWaitsSilentThenPlaysFromItsStart) {
  // A ramp, so the first sample heard tells where the voice began.
  eng::Assets::instance().addMusic("mixer_test_ramp", [](int) {
    std::vector<float> s(400);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.001f * static_cast<float>(i + 1);
    return s;
  });
  ASSERT_NE(mixer.start("mixer_test_ramp", true, 1.0f), 0u);
  if (audio::kMakeMusicOnThread) {
    EXPECT_FLOAT_EQ(pull(50)[0], 0.0f) << "silent until the game's thread hands the music over";
    EXPECT_EQ(mixer.playing(), 1u) << "the waiting voice is kept";
  }
  // The music has to be in place before the next pull, or the voice would still be waiting and the
  // ramp's first samples would not be heard.
  mixer.collect(true);
  auto out = pull(2);
  EXPECT_NEAR(out[0], std::tanh(0.001f), kHalfStep) << "from its first sample, not from where it would have been";
  EXPECT_NEAR(out[2], std::tanh(0.002f), kHalfStep);
}

TEST_F(MixerTest, NothingPlaysBeforeTheDeviceGivesARateOrForAnUnknownClip) {
  audio::Mixer closed;
  EXPECT_EQ(closed.start("mixer_test_step", false, 1.0f), 0u);
  EXPECT_EQ(mixer.start("no_such_clip", false, 1.0f), 0u);
}

}  // namespace

namespace {

// A maker that keeps what it is asked for, for the test to answer when it likes, as the
// page's worker answers some frames later.
struct HeldMaker {
  struct Asked {
    std::string name;
    int rate;
    std::function<void(audio::Pcm)> done;
  };
  std::vector<Asked> asked;
  audio::Mixer::MusicMaker maker() {
    // Only stores the request and returns, so the music stays unmade until the test calls done.
    // The function points back at this HeldMaker, which must outlive every call to it.
    return [this](const std::string& n, int r, std::function<void(audio::Pcm)> d) {
      asked.push_back({n, r, std::move(d)});
    };
  }
};

TEST_F(MixerTest, AMusicMadeElsewhereIsAskedForOnceAndPlaysFromItsStartWhenItComes) {
  // The local recipe differs from the ramp answered below: had the mixer made the music itself,
  // 0.9 would be heard in place of 0.001.
  eng::Assets::instance().addMusic("mixer_test_far", [](int) { return std::vector<float>(10, 0.9f); });
  HeldMaker held;
  mixer.setMusicMaker(held.maker());
  mixer.prepare("mixer_test_far");
  ASSERT_EQ(held.asked.size(), 1u) << "made ahead, before any source plays it";
  EXPECT_EQ(held.asked[0].name, "mixer_test_far");
  EXPECT_EQ(held.asked[0].rate, 48000);
  uint64_t id = mixer.start("mixer_test_far", true, 1.0f);
  ASSERT_NE(id, 0u) << "a voice waits for it";
  mixer.prepare("mixer_test_far");
  EXPECT_EQ(held.asked.size(), 1u) << "asked for once, however often it is wanted";
  mixer.collect(true);  // nothing to wait for: it comes when it comes
  EXPECT_FLOAT_EQ(pull(20)[0], 0.0f) << "silent until the answer";
  std::vector<float> ramp(400);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * static_cast<float>(i + 1);
  // The answer alone is not yet heard: collect follows it, and only then does the pull expect
  // sound.
  held.asked[0].done(audio::toPcm(ramp));
  mixer.collect();
  auto out = pull(2);
  EXPECT_NEAR(out[0], std::tanh(0.001f), kHalfStep) << "from its first sample";
  EXPECT_NEAR(out[2], std::tanh(0.002f), kHalfStep);
  EXPECT_NE(mixer.start("mixer_test_far", false, 1.0f), 0u);
  EXPECT_EQ(held.asked.size(), 1u) << "kept once made";
}

TEST_F(MixerTest, AMusicThatCannotBeMadeElsewhereEndsItsVoicesAndALateAnswerFindsNoMixer) {
  eng::Assets::instance().addMusic("mixer_test_far", [](int) { return std::vector<float>(10, 0.9f); });
  HeldMaker held;
  {
    // This mixer lives only inside the braces, while its done callback stays in held.asked and is
    // called after it is destroyed.
    audio::Mixer gone;
    gone.setRate(48000);
    gone.setMusicMaker(held.maker());
    gone.start("mixer_test_far", true, 1.0f);
  }
  ASSERT_EQ(held.asked.size(), 1u);
  held.asked[0].done(audio::Pcm(5, 16384));  // the mixer went first: nothing to fill

  mixer.setMusicMaker(held.maker());
  mixer.start("mixer_test_far", true, 1.0f);
  // The request made for the destroyed mixer does not serve this one, so the same name is asked
  // for a second time and the answer goes to asked[1].
  ASSERT_EQ(held.asked.size(), 2u);
  // An empty result is how a maker reports that it could not make the music. The waiting voice
  // must then be dropped, not kept silent for good.
  held.asked[1].done({});
  mixer.collect();
  EXPECT_EQ(mixer.playing(), 0u) << "an empty music plays nothing";
  EXPECT_NE(mixer.start("mixer_test_step", false, 1.0f), 0u) << "effects are made here, not asked for";
  EXPECT_EQ(held.asked.size(), 2u);
}

}  // namespace
