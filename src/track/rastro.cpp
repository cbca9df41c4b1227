/*
 * start raises a shared flag, which update copies to the emitter, if set, every frame.
 */
#include "track/rastro.hpp"

#include "state/state.hpp"

namespace track {

void rastro::describe(eng::ClassDef<rastro>& d) { d.field("lol", &rastro::lol); }

void rastro::start() { state::rastro::atv = true; }

void rastro::update() {
  if (lol) lol->emitting = state::rastro::atv;
}

}  // namespace track
