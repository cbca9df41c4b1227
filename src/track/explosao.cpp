#include "track/explosao.hpp"

#include "platform/core/components.hpp"
#include "platform/core/engine.hpp"

namespace track {

namespace {
constexpr float kFlash = 0.1f;  // seconds the flash is drawn
}

void explosao::describe(eng::ClassDef<explosao>& d) { d.field("seg", &explosao::seg); }

void explosao::update() {
  tempo += eng::deltaTime();
  // Repeated every frame after the flash; once both are gone there is nothing left to do.
  if (tempo > kFlash) {
    if (auto* mesh = object().get<eng::MeshRenderer>()) eng::destroy(mesh);
    if (seg) eng::destroy(seg.get());
  }
}

}  // namespace track
