/*
 * Defines the advert manager in the caller's registry under the string "InterstitialAdvert".
 */
#include "ads/register.hpp"

#include "ads/InterstitialAdvert.hpp"
#include "platform/core/object.hpp"

namespace ads {

void registerBehaviours(eng::Registry& r) { r.define<InterstitialAdvert>("InterstitialAdvert"); }

}  // namespace ads
