#include "platform/gl/view_feel.hpp"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
constexpr float kTau = 6.2831853f;
// The shake's two frequencies, far enough apart that it never settles into a plain sway.
constexpr float kShakeHzX = 19.0f, kShakeHzY = 27.0f;
}  // namespace

float verticalField(float fieldOfViewDeg, float aspect) {
  float fov = glm::radians(fieldOfViewDeg);
  if (aspect > 0 && aspect < kNarrowestAspect) fov = 2 * std::atan(std::tan(fov / 2) * kNarrowestAspect / aspect);
  return std::min(fov, glm::radians(170.0f));
}

void ViewFeel::update(const eng::Engine& e, eng::Object* camera, float realDt, bool gameFrame) {
  const eng::Camera* c = camera ? camera->get<eng::Camera>() : nullptr;
  if (camera && c) {
    smooth(*camera, *c, gameFrame);
  } else {
    camera_ = nullptr;
    subject_ = nullptr;
    samples_ = 0;
    smoothing_ = glm::vec3(0);
  }
  feel(e, camera, realDt, gameFrame);
}

void ViewFeel::smooth(eng::Object& camera, const eng::Camera& c, bool gameFrame) {
  if (camera_.get() != &camera) samples_ = 0;  // another camera, or another scene's
  camera_ = &camera;
  subject_ = c.smoothMotion ? c.subject.get() : nullptr;
  smoothing_ = glm::vec3(0);
  glm::vec3 along = camera.forward();
  along.y = 0;
  if (!c.smoothMotion || glm::length(along) < 0.2f) {
    samples_ = 0;  // not asked for, or looking straight down: nothing to smooth along
    return;
  }
  along = glm::normalize(along);
  const glm::vec3 p = camera.position();
  if (samples_ > 0 && std::abs(glm::dot(p - history_[0], along)) > kCut) samples_ = 0;
  if (gameFrame || samples_ == 0) {
    for (int i = kSpan - 1; i > 0; --i) history_[i] = history_[i - 1];
    history_[0] = p;
    if (samples_ < kSpan) ++samples_;
  }
  glm::vec3 sum(0);
  float weight = 0;
  for (int i = 0; i < samples_; ++i) {
    sum += kWeights[i] * (history_[i] - p);
    weight += kWeights[i];
  }
  smoothing_ = glm::dot(sum / weight, along) * along;
}

void ViewFeel::feel(const eng::Engine& e, eng::Object* camera, float realDt, bool gameFrame) {
  const eng::Engine::Impact& hit = e.lastImpact();
  if (!primed_) {
    // What happened before the first frame drawn is not felt now.
    impactsSeen_ = hit.count;
    primed_ = true;
  }
  if (gameFrame) {
    shakeAge_ += realDt;
    flashAge_ += realDt;
  }
  if (hit.count != impactsSeen_) {
    impactsSeen_ = hit.count;
    shakeAge_ = 0;
    shakeStrength_ = hit.strength;
    if (flashAge_ >= kFlashEvery) {
      flashAge_ = 0;
      flashStrength_ = hit.strength;
    }
  }
  shake_ = glm::vec3(0);
  if (camera && shakeAge_ < kShakeSeconds) {
    float k = 1 - shakeAge_ / kShakeSeconds;
    float a = kShakeUnits * shakeStrength_ * k * k;
    // It starts with a jolt down, as if the blow came through the ground.
    shake_ = a * (std::sin(kTau * kShakeHzX * shakeAge_) * camera->right() -
                  0.8f * std::cos(kTau * kShakeHzY * shakeAge_) * camera->up());
  }
  glow_ = 0;
  if (flashAge_ < kFlashSeconds) glow_ = kFlashAlpha * flashStrength_ * std::pow(1 - flashAge_ / kFlashSeconds, 1.5f);
}

}  // namespace gfx
