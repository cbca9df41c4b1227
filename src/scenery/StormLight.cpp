#include "scenery/StormLight.hpp"

#include "platform/core/engine.hpp"

namespace scenery {

namespace {
constexpr float kFlash = 3.0f;
// The flashes of the last second of each interval, open at both ends. Three, 0.3 s apart:
// the whole street lights up, so more than three in a second would pass the limit that keeps
// flashing pictures safe for players with photosensitive epilepsy. The fourth, at 0.95 to 1 s
// left, is left out; the clock and its draws are as they were.
constexpr float kFlashes[][2] = {{0.75f, 0.85f}, {0.45f, 0.55f}, {0.15f, 0.25f}};

// Whole seconds 5 to 11.
float drawInterval() { return static_cast<float>(eng::randomRange(eng::Draw::Lights, 5, 12)); }
}  // namespace

void StormLight::start() {
  luz = object().get<eng::Light>();
  tempo = drawInterval();
}

void StormLight::update() {
  tempo -= eng::deltaTime();
  bool flash = false;
  for (const auto& w : kFlashes)
    if (tempo > w[0] && tempo < w[1]) flash = true;
  if (luz) luz->intensity = flash ? kFlash : rest_;
  if (tempo <= 0) tempo = drawInterval();
}

}  // namespace scenery
