#include "backend.hpp"

#include "engine.hpp"

namespace eng {

FrameLoop::FrameLoop(Backend& backend, FrameDriver& driver, float fixedDelta)
    : backend_(backend), driver_(driver), fixed_(fixedDelta) {}

FrameLoop::Turn FrameLoop::turn(double now, bool away) {
  if (driver_.finished()) return Turn::Over;
  Engine& e = driver_.engine();
  // Going away writes the settings at once: the player may never come back.
  if (away && !away_) e.settings().flush();
  away_ = away;
  // Away from the game no frame runs (the game's own pause screen is a frame like any).
  const bool hold = away && fixed_ <= 0;
  if (hold != held_) {
    held_ = hold;
    heldDrawn_ = false;
    backend_.holdSound(hold);
    last_ = -1;  // back from a hold the clock starts afresh, not with the time away
    heldSince_ = now;
  }

  const glm::ivec2 size = backend_.frameSize();
  if (held_) {
    // Writes a locked store kept back are tried again while the game waits, once a second.
    e.settings().tick(now - heldSince_);
    heldSince_ = now;
    // The picture of the last frame, without a frame of the game, drawn again only when the
    // surface changed or lost it.
    if (!heldDrawn_ || size != heldSize_) {
      backend_.draw(e, 0);
      backend_.present();
      heldDrawn_ = true;
      heldSize_ = size;
    }
    return Turn::Held;
  }

  e.setScreenSize(glm::vec2(size));
  float realDelta = fixed_;
  if (fixed_ <= 0) {
    realDelta = kFreshDelta;
    if (last_ >= 0) {
      realDelta = static_cast<float>(now - last_);
      backend_.frameTimed(realDelta);
    }
    last_ = now;
  }
  driver_.frame(realDelta);
  backend_.frameRan(e);
  const Engine::Impact& hit = e.lastImpact();
  if (hit.count != hitsFelt_) {
    hitsFelt_ = hit.count;
    backend_.feelHit(hit.strength);
  }
  backend_.draw(e, e.deltaTime());
  backend_.present();
  if (driver_.finished()) e.settings().flush();
  return Turn::Ran;
}

}  // namespace eng
