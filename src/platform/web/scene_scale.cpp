#include "platform/web/scene_scale.hpp"

#include <algorithm>
#include <cmath>

namespace web {

SceneScale::SceneScale(float start, float least, float most) {
  // Steps of kStep, the last one the least (a step short of it by little is left out).
  for (float s = most; s > least / kStep * 0.95f; s *= kStep) steps_.push_back(s);
  steps_.push_back(least);
  pace_.assign(steps_.size(), 0);
  // The step nearest the start.
  for (size_t i = 0; i < steps_.size(); ++i)
    if (std::abs(steps_[i] - start) < std::abs(steps_[at_] - start)) at_ = i;
}

float SceneScale::startFor(double devicePixelRatio, float least) {
  if (devicePixelRatio <= 2) return 1;
  return std::max(least, static_cast<float>(2 / devicePixelRatio));
}

float SceneScale::frame(double seconds) {
  if (fixed_ >= 0 || seconds <= 0) return scale();
  intervals_[static_cast<size_t>(frames_)] = seconds;
  if (++frames_ == kFramesJudged) {
    frames_ = 0;
    auto middle = intervals_.begin() + kFramesJudged / 2;
    std::nth_element(intervals_.begin(), middle, intervals_.end());
    judge(*middle);
  }
  return scale();
}

void SceneScale::judge(double pace) {
  pace_[at_] = pace;
  auto tried = [&](size_t i) { return i < steps_.size() && pace_[i] > 0; };
  const size_t down = at_ + 1;
  if (pace > kSlow) {
    quick_ = 0;
    if (at_ != 0 && tried(0) && ++slowStay_ >= kRetryAfter) {
      // The whole view once more; the next judgement keeps the quicker of the two.
      slowStay_ = 0;
      at_ = 0;
      retrying_ = true;
      return;
    }
    const size_t was = at_;
    const bool back = retrying_;
    retrying_ = false;
    // Fewer pixels: untried on the way down, or found quicker (after a retry of the whole
    // view, straight back to the quickest).
    if (!back && down < steps_.size() && (tried(down) ? pace_[down] < pace * kBetter : !wholeTried_)) {
      at_ = down;
    } else if (!tried(0)) {
      at_ = 0;  // the whole view, with no stretching: on some devices the quickest
      wholeTried_ = true;
    } else {
      size_t best = at_;
      for (size_t i = 0; i < steps_.size(); ++i)
        if (tried(i) && pace_[i] < pace_[best] * kBetter) best = i;
      at_ = best;
    }
    if (at_ != was) slowStay_ = 0;
    return;
  }
  slowStay_ = 0;
  retrying_ = false;
  if (pace > kQuick || at_ == 0) {
    quick_ = 0;
    return;
  }
  const size_t up = at_ - 1;
  if (++quick_ >= kQuickToRaise && (!tried(up) || pace_[up] <= kQuick)) {
    at_ = up;
    quick_ = 0;
  }
}

void SceneScale::fix(float fixed) {
  fixed_ = fixed >= 0 ? std::clamp(fixed, steps_.back(), steps_.front()) : -1;
  frames_ = quick_ = slowStay_ = 0;
  retrying_ = false;
}

}  // namespace web
