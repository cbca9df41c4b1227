/*
 * Keeps one flag that keys flip and a press on the button clears, the button's rectangle being
 * worked out from the screen size at each press.
 */
#include "platform/gl/pause.hpp"

namespace gfx {

bool Pause::key(std::string_view name, bool advertOpen) {
  // Escape belongs to the advert's X while one shows.
  if (name == "p" || (name == "escape" && !advertOpen)) {
    paused_ = !paused_;
    return true;
  }
  return false;
}

void Pause::press(glm::vec2 p, glm::vec2 screen, float uiScale) {
  if (paused_ && buttonRect(screen, uiScale).contains(p)) paused_ = false;
}

eng::ScreenRect Pause::bannerRect(glm::vec2 screen, float k) {
  glm::vec2 c(screen.x / 2, screen.y / 2 + 90 * k), half(320 * k, 80 * k);
  return {c - half, c + half};
}

eng::ScreenRect Pause::buttonRect(glm::vec2 screen, float k) {
  // On 1280 by 720 at k = 1 the button spans y 194 to 306, below the banner's 370 to 530.
  glm::vec2 c(screen.x / 2, screen.y / 2 - 110 * k), half(180 * k, 56 * k);
  return {c - half, c + half};
}

}  // namespace gfx
