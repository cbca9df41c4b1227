// The page's choice of its 3D view's scale, by the pace of its frames: down step by step
// while that helps, the whole view tried once, then the quickest step kept; up again where
// frames come quickly, never to a step found slow; a lone long frame (a scene's load) moves
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/web/scene_scale.hpp"

namespace {

using web::SceneScale;

// A device: the seconds a frame takes at a scale.
using Device = std::function<double(float)>;

// Runs judgements of frames on the device; returns the scale after each.
std::vector<float> run(SceneScale& s, const Device& device, int judgements) {
  std::vector<float> seen;
  for (int j = 0; j < judgements; ++j) {
    for (int i = 0; i < SceneScale::kFramesJudged; ++i) s.frame(device(s.scale()));
    seen.push_back(s.scale());
  }
  return seen;
}

// A phone whose GPU pays for pixels: a frame costs with the view's area, slow at any scale.
const Device kPixelBound = [](float scale) { return 0.025 + 0.03 * scale * scale; };
// A software renderer: stretching the view over the canvas costs more than the pixels save.
const Device kSoftware = [](float scale) { return scale >= 1 ? 0.040 : 0.050 + 0.01 * scale * scale; };

TEST(SceneScale, WhereEveryPixelCostsItGoesDownToTheLeastTriesTheWholeViewOnceAndComesBack) {
  SceneScale s(1, 0.5f, 1);
  auto seen = run(s, kPixelBound, 12);
  EXPECT_FLOAT_EQ(seen[0], SceneScale::kStep);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]) << "only down from the whole view";
  EXPECT_FLOAT_EQ(seen.back(), 0.5f) << "never below the least, and kept";

  SceneScale fromMiddle(0.62f, 0.5f, 1);
  seen = run(fromMiddle, kPixelBound, 8);
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  EXPECT_FLOAT_EQ(seen[1], 1.0f) << "the whole view tried once";
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 0.5f) << "then the quickest, kept";
}

TEST(SceneScale, WhereStretchingCostsMoreThanThePixelsItSettlesOnTheWholeView) {
  SceneScale s(0.62f, 0.5f, 1);
  auto seen = run(s, kSoftware, 8);
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 1.0f) << "judgement " << i;
}

// The whole view found slow once, in a busy moment, is not given up for good: a software
// renderer busy at first settles on a stretched step, then tries the whole view again and keeps
// it once it is the quicker; a phone whose pixels cost spends one judgement of every
// kRetryAfter on the retry and goes straight back to its step.
TEST(SceneScale, AStepKeptWhileSlowTriesTheWholeViewAgainNowAndThen) {
  int judgement = 0;
  const Device busyAtFirst = [&](float scale) {
    double busy = judgement < 6 && scale >= 1 ? 0.030 : 0;
    return kSoftware(scale) + busy;
  };
  SceneScale s(0.62f, 0.5f, 1);
  std::vector<float> seen;
  for (; judgement < SceneScale::kRetryAfter + 12; ++judgement) {
    for (int i = 0; i < SceneScale::kFramesJudged; ++i) s.frame(busyAtFirst(s.scale()));
    seen.push_back(s.scale());
  }
  EXPECT_LT(seen[5], 1.0f) << "the whole view looked slow while the device was busy";
  EXPECT_FLOAT_EQ(seen.back(), 1.0f) << "tried again and kept";

  SceneScale phone(0.5f, 0.5f, 1);
  seen = run(phone, kPixelBound, 3 * SceneScale::kRetryAfter);
  int away = 0;
  for (size_t i = 4; i < seen.size(); ++i) away += seen[i] != 0.5f;
  EXPECT_GE(away, 2) << "the whole view is tried again";
  EXPECT_LE(away, 3) << "one judgement each time, then straight back";
}

TEST(SceneScale, QuickFramesRaiseItAStepAtATimeButNotToAStepFoundSlow) {
  // Quick below 0.75, slow above: it comes down once, then goes up no further than that.
  const Device edge = [](float scale) { return scale > 0.75f ? 0.030 : 0.014; };
  SceneScale s(1, 0.5f, 1);
  auto seen = run(s, edge, 3 * SceneScale::kQuickToRaise + 4);
  EXPECT_FLOAT_EQ(seen[0], SceneScale::kStep);
  EXPECT_FLOAT_EQ(seen[1], SceneScale::kStep * SceneScale::kStep);
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], seen[1]) << "0.85 was slow: it stays below";

  SceneScale low(0.5f, 0.5f, 1);
  seen = run(
      low, [](float) { return 1.0 / 60; }, 8 * SceneScale::kQuickToRaise);
  EXPECT_FLOAT_EQ(seen[SceneScale::kQuickToRaise - 2], 0.5f) << "raised only after judgements in a row";
  EXPECT_GT(seen[SceneScale::kQuickToRaise - 1], 0.5f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f) << "no higher than the most";
}

TEST(SceneScale, ALoneLongFrameAmongQuickOnesIsNoSlowDevice) {
  SceneScale s(1, 0.5f, 1);
  s.frame(0.4);  // a scene built within the frame
  for (int i = 1; i < SceneScale::kFramesJudged; ++i) s.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  s.frame(0);  // no interval (the first frame after a pause) is left out
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

TEST(SceneScale, AFixedScaleIgnoresThePaceUntilLetGo) {
  SceneScale s(1, 0.5f, 1);
  s.fix(0.3f);
  EXPECT_FLOAT_EQ(s.scale(), 0.5f) << "held in its range";
  s.fix(0.75f);
  EXPECT_FLOAT_EQ(run(s, kPixelBound, 3).back(), 0.75f);
  s.fix(-1);
  EXPECT_FLOAT_EQ(run(s, kPixelBound, 1).back(), SceneScale::kStep);
}

TEST(SceneScale, APageStartsAtNoMoreThanTwoDevicePixelsACssPixel) {
  struct Case {
    double ratio;
    float start;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {2.5, 0.8f}, {3, 2.0f / 3}, {4, 0.5f}, {6, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SceneScale::startFor(c.ratio, 0.5f), c.start) << c.ratio;
}

}  // namespace
