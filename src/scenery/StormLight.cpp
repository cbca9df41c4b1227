#include "scenery/StormLight.hpp"

#include "platform/core/engine.hpp"

namespace scenery {

namespace {
constexpr float kFlash = 3.0f;
// The four flashes of the last second of each interval, open at both ends.
constexpr float kFlashes[][2] = {{0.95f, 1.0f}, {0.75f, 0.85f}, {0.45f, 0.55f}, {0.15f, 0.25f}};

// Whole seconds 5 to 11.
float drawInterval() { return static_cast<float>(eng::randomRange(5, 12)); }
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
