// The shared mixer: what the device pulls out of it, without any device.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/core/assets.hpp"

namespace {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A clip of 100 samples at 0.5, whatever the rate.
    eng::Assets::instance().addSound("mixer_test_step", [](int) { return std::vector<float>(100, 0.5f); });
    mixer.setRate(48000);
  }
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
  EXPECT_FLOAT_EQ(out[0], std::tanh(0.5f));
  EXPECT_FLOAT_EQ(out[1], out[0]) << "the same on the right";
  EXPECT_FLOAT_EQ(out[2 * 99], std::tanh(0.5f));
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f) << "silence after the clip, not what was in the buffer";
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST_F(MixerTest, ALoopWrapsAndFollowsItsVolumeUntilStopped) {
  uint64_t id = mixer.start("mixer_test_step", true, 0.5f);
  auto out = pull(250);
  EXPECT_FLOAT_EQ(out[2 * 249], std::tanh(0.25f)) << "still playing past two lengths of the clip";
  mixer.setVolume(id, 1.0f, true);
  EXPECT_FLOAT_EQ(pull(1)[0], std::tanh(0.5f));
  mixer.stop(id);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.0f);
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST_F(MixerTest, VoicesAddUpUnderASoftCeiling) {
  for (int i = 0; i < 4; ++i) mixer.start("mixer_test_step", false, 1.0f);
  float s = pull(1)[0];
  EXPECT_FLOAT_EQ(s, std::tanh(2.0f));
  EXPECT_LT(s, 1.0f) << "four voices at 0.5 bend below full scale instead of clipping";
}

TEST_F(MixerTest, NothingPlaysBeforeTheDeviceGivesARateOrForAnUnknownClip) {
  audio::Mixer closed;
  EXPECT_EQ(closed.start("mixer_test_step", false, 1.0f), 0u);
  EXPECT_EQ(mixer.start("no_such_clip", false, 1.0f), 0u);
}

}  // namespace
