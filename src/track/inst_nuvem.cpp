/*
 * Runs three independent clocks; as each passes its limit, one cloud is set back at a fixed
 * position.
 */
#include "track/inst_nuvem.hpp"

#include "platform/core/engine.hpp"

namespace track {

namespace {
// A missing cloud is skipped, and its clock still restarts.
void putBack(const std::vector<eng::Handle<eng::Object>>& clouds, size_t i, const glm::vec3& at) {
  if (i < clouds.size() && clouds[i]) clouds[i]->setPosition(at);
}
}  // namespace

void inst_nuvem::describe(eng::ClassDef<inst_nuvem>& d) {
  // Four, because the highest index used is 3; element 0 is never moved here.
  d.field("nuvens", &inst_nuvem::nuvens)
      .atLeast(4)
      .field("tempo1", &inst_nuvem::tempo1)
      .field("tempo2", &inst_nuvem::tempo2)
      .field("tempo3", &inst_nuvem::tempo3);
}

void inst_nuvem::update() {
  float dt = eng::deltaTime();
  tempo1 += dt;
  tempo2 += dt;
  tempo3 += dt;
  if (tempo1 > 130) {
    putBack(nuvens, 1, {-212, 847, 0});
    // Starting from 0 drops the overshoot, so a cycle lasts slightly over 130 seconds.
    tempo1 = 0;
  }
  if (tempo2 > 100) {
    putBack(nuvens, 2, {-200, 582, 0});
    tempo2 = 0;
  }
  if (tempo3 > 140) {
    putBack(nuvens, 3, {-320, 233.2f, 0});
    tempo3 = 0;
  }
}

}  // namespace track
