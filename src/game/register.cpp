/*
 * Registers the engine's components, the art and the behaviours of the modules in this build, one
 * after another. Each optional module has its header and its call under the same LANERUN_HAS_
 * macro, so a build without the module needs neither; a new module needs both blocks.
 */
#include "platform/core/registry.hpp"

#include "art/art.hpp"
#include "game/register.hpp"

#ifdef LANERUN_HAS_ADS
#include "ads/register.hpp"
#endif
#ifdef LANERUN_HAS_RUNNER
#include "runner/register.hpp"
#endif
#ifdef LANERUN_HAS_TRACK
#include "track/register.hpp"
#endif
#ifdef LANERUN_HAS_SCENERY
#include "scenery/register.hpp"
#endif
#ifdef LANERUN_HAS_FRONTEND
#include "frontend/register.hpp"
#endif
#ifdef LANERUN_HAS_CHASE
#include "chase/register.hpp"
#endif
#ifdef LANERUN_HAS_ENDINGS
#include "endings/register.hpp"
#endif

namespace game {

void registerAll() {
  // Only the optional blocks use r; the cast at the end keeps it used when none is built.
  auto& r = eng::Registry::instance();
  eng::registerEngineComponents();
  art::registerAll();
#ifdef LANERUN_HAS_ADS
  ads::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_RUNNER
  runner::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_TRACK
  track::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_SCENERY
  scenery::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_FRONTEND
  frontend::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_CHASE
  chase::registerBehaviours(r);
#endif
#ifdef LANERUN_HAS_ENDINGS
  endings::registerBehaviours(r);
#endif
  (void)r;
}

}  // namespace game
