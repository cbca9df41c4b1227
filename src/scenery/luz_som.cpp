#include "scenery/luz_som.hpp"

#include "platform/core/engine.hpp"

namespace scenery {

namespace {
constexpr float kHigh = 0.9f;  // a channel above this counts as full
constexpr float kLow = 0.1f;   // a channel below this counts as empty
}  // namespace

void luz_som::describe(eng::ClassDef<luz_som>& d) {
  d.field("luz", &luz_som::luz).field("velocidade", &luz_som::velocidade).field("cor", &luz_som::cor);
}

void luz_som::update() {
  // The material shows the colour as it stood before this frame's change.
  if (luz) luz->color = cor;
  float step = velocidade * eng::deltaTime();
  // Each rule reads the channels as the rules before it left them; nothing is clamped.
  if (cor.r > kHigh && cor.b < kLow && cor.g > 0) cor.g -= step;  // yellow -> red
  if (cor.r > kHigh && cor.g < kLow && cor.b < 1) cor.b += step;  // red -> magenta
  if (cor.g < kLow && cor.b > kHigh && cor.r > 0) cor.r -= step;  // magenta -> blue
  if (cor.r < kLow && cor.b > kHigh && cor.g < 1) cor.g += step;  // blue -> cyan
  if (cor.r < kLow && cor.g > kHigh && cor.b > 0) cor.b -= step;  // cyan -> green
  if (cor.g > kHigh && cor.b < kLow && cor.r < 1) cor.r += step;  // green -> yellow
}

}  // namespace scenery
