#include "platform/core/registry.hpp"

#include "ads/register.hpp"
#include "art/art.hpp"
#include "chase/register.hpp"
#include "endings/register.hpp"
#include "frontend/register.hpp"
#include "game/register.hpp"
#include "runner/register.hpp"
#include "scenery/register.hpp"
#include "track/register.hpp"

namespace game {

void registerAll() {
  auto& r = eng::Registry::instance();
  eng::registerEngineComponents();
  art::registerAll();
  ads::registerBehaviours(r);
  runner::registerBehaviours(r);
  track::registerBehaviours(r);
  scenery::registerBehaviours(r);
  frontend::registerBehaviours(r);
  chase::registerBehaviours(r);
  endings::registerBehaviours(r);
}

}  // namespace game
