#include "scenery/cirene.hpp"

#include "platform/core/engine.hpp"

namespace scenery {

namespace {
struct Window {
  float from, to;  // open at both ends
  bool on;
};
// The bursts; between two windows the light keeps its last state.
constexpr Window kWindows[] = {
    {0.00f, 0.03f, true},  {0.03f, 0.06f, false}, {0.09f, 0.12f, true},  {0.15f, 0.18f, false}, {0.21f, 0.24f, true},
    {0.27f, 0.31f, false}, {0.34f, 0.37f, true},  {0.41f, 0.44f, false}, {0.47f, 0.51f, true},
};
constexpr float kDark = 0.54f;  // after the last flash the light stays off
constexpr float kCycle = 1.2f;
}  // namespace

void cirene::describe(eng::ClassDef<cirene>& d) { d.field("lol", &cirene::lol).field("tempo", &cirene::tempo); }

void cirene::update() {
  tempo += eng::deltaTime();
  for (const Window& w : kWindows)
    if (tempo > w.from && tempo < w.to && lol) lol->setActive(w.on);
  if (tempo > kDark && lol) lol->setActive(false);
  if (tempo > kCycle) tempo = 0;
}

}  // namespace scenery
