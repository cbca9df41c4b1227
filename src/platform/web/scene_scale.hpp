#pragma once
// How finely the page draws its 3D view: the fraction of the canvas's pixels (in each
// direction) that the renderer draws the view at before stretching it over the canvas, chosen
// from the pace the frames come at, so that a slow phone holds its frame rate while the UI,
// drawn at full size, stays sharp. The scale moves in steps and keeps the pace it found at
// each. Where frames are slow it goes a step down while that is untried or found quicker;
// then it tries the whole view once, drawn straight into the canvas with no stretching (on a
// device where a pass over the canvas costs more than the pixels saved, a software renderer,
// that is the quickest), and settles on the quickest step it found. Where frames come at the
// display's pace for a while it tries a step up, unless that step was found slow. A pace found
// long ago is not trusted for good: a step kept while slow tries the whole view again now and
// then (kRetryAfter).
// Plain C++, so the desktop build tests it too.

#include <array>
#include <cstddef>
#include <vector>

namespace web {

class SceneScale {
 public:
  // A pace slower than this (50 frames a second) is slow; one at least this quick (57: a
  // 60 Hz display's, give or take) leaves room for more pixels.
  static constexpr double kSlow = 1.0 / 50;
  static constexpr double kQuick = 1.0 / 57;
  // Frames judged together by their median pace (a scene's load, one long frame, is not a
  // slow device), and how many quick judgements in a row it takes to try a step up.
  static constexpr int kFramesJudged = 30;
  static constexpr int kQuickToRaise = 4;
  // A step down is this much of the one above; a step better than another is quicker by at
  // least kBetter (5 %), so that noise does not move the scale.
  static constexpr float kStep = 0.85f;
  static constexpr double kBetter = 0.95;
  // The pace found at another step is a moment's: a busy device (another app, a hot phone)
  // may have made the whole view look slow once. After this many slow judgements at one step
  // the whole view is tried again for one judgement, and kept where it has become quicker.
  static constexpr int kRetryAfter = 40;

  // The steps from most down to least; the first judged is the step nearest start.
  SceneScale(float start, float least, float most);
  // The scale a page starts with for a device pixel ratio: the view at no more than two
  // device pixels a CSS pixel, which a phone's screen hardly tells from three.
  static float startFor(double devicePixelRatio, float least);

  // A frame came seconds after the one before it (time away, paused or hidden, is not a frame
  // interval: the caller leaves it out). Returns the scale for the next frame.
  float frame(double seconds);
  float scale() const { return fixed_ >= 0 ? fixed_ : steps_[at_]; }
  // Fixed from now on (the page's tests and bench), or choosing again with fixed < 0.
  void fix(float fixed);

 private:
  void judge(double pace);

  std::vector<float> steps_;
  std::vector<double> pace_;  // the median pace last found at each step; 0: not yet tried
  size_t at_ = 0;
  float fixed_ = -1;
  std::array<double, kFramesJudged> intervals_{};
  int frames_ = 0, quick_ = 0;
  int slowStay_ = 0;         // slow judgements at this step since it was taken
  bool retrying_ = false;    // at the whole view again for one judgement
  bool wholeTried_ = false;  // the way down is over: untried steps are passed by
};

}  // namespace web
