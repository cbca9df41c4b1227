#pragma once
// What the drawing adds to the camera so that the game feels right, none of it seen by the
// rules or the trace:
// - for a camera that asks for it (smoothMotion), its motion along its view smoothed over a few
//   frames, for one that copies something moving in steps; the camera's subject is drawn moved
//   with it, so it keeps its place on the screen. (The level's cameras no longer ask: the
//   runner keeps to its lane point, which moves forward evenly every frame.)
// - a short shake of the view and a red glow at the screen's edges when the runner is hit
//   (eng::Engine::impact);
// - on a screen narrower than 16:9, the width a 16:9 one shows.
// Plain arithmetic, no GL: the renderer asks it once a frame where to put the eye.

#include <array>
#include <glm/glm.hpp>

#include "platform/core/engine.hpp"

namespace gfx {

// The narrowest screen whose width the cameras keep: a narrower one sees more above and below
// instead of losing the sides (a 4:3 window shows what a 16:9 one does, and more sky).
inline constexpr float kNarrowestAspect = 16.0f / 9.0f;

// The vertical field of view, in radians, that a camera's fieldOfView (degrees) shows on a
// screen of this aspect.
float verticalField(float fieldOfViewDeg, float aspect);

class ViewFeel {
 public:
  // Frames the smoothing spans, and their weights (newest first): a running mean over four
  // frames followed by one over three; it lags the true position by 2.5 frames.
  static constexpr int kSpan = 6;
  static constexpr std::array<float, kSpan> kWeights = {1, 2, 3, 3, 2, 1};
  // A camera that moves this far along its view between two frames was put somewhere else
  // (a cut), not carried there: the smoothing starts again from where it is.
  static constexpr float kCut = 3.0f;
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeUnits = 0.12f;  // at full strength, at the start
  static constexpr float kFlashSeconds = 0.4f;
  static constexpr float kFlashAlpha = 0.55f;  // at full strength, at the start
  // A new glow starts at most this often, so hits in a row never strobe (three a second at most).
  static constexpr float kFlashEvery = 1.0f / 3.0f;

  // Once a drawn frame, before the scene. gameFrame: a frame of the game ran since the last
  // call; while the game is paused the picture holds still. realDt: that frame's unscaled
  // delta, for the shake and the glow, which should not last longer in slow motion.
  void update(const eng::Engine& e, eng::Object* camera, float realDt, bool gameFrame);

  // Added to the camera's world position: the smoothing and the shake.
  glm::vec3 eyeOffset() const { return smoothing_ + shake_; }
  // The camera's subject, and what is added to its world position: the smoothing alone.
  const eng::Object* subject() const { return subject_.get(); }
  glm::vec3 subjectOffset() const { return smoothing_; }
  // How opaque the red at the screen's edges is, 0 for none.
  float edgeGlow() const { return glow_; }

 private:
  void smooth(eng::Object& camera, const eng::Camera& c, bool gameFrame);
  void feel(const eng::Engine& e, eng::Object* camera, float realDt, bool gameFrame);

  eng::Handle<eng::Object> camera_, subject_;
  std::array<glm::vec3, kSpan> history_{};  // newest first
  int samples_ = 0;
  glm::vec3 smoothing_{0}, shake_{0};
  bool primed_ = false;
  uint64_t impactsSeen_ = 0;
  float shakeAge_ = kShakeSeconds, shakeStrength_ = 0;
  float flashAge_ = kFlashSeconds, flashStrength_ = 0;
  float glow_ = 0;
};

}  // namespace gfx
