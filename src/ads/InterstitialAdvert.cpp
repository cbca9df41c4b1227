#include "ads/InterstitialAdvert.hpp"

#include "platform/core/engine.hpp"
#include "state/state.hpp"

namespace ads {

namespace {
// The unit identifier comes from the configuration; its shape is checked when that is read.
std::string unitId() { return eng::config("ad_unit_id"); }
}  // namespace

InterstitialAdvert& InterstitialAdvert::manager() {
  // A manager whose object went with an earlier scene reads as absent here.
  if (auto* m = dynamic_cast<InterstitialAdvert*>(state::InterstitialAdvert::mInstance.get())) return *m;
  eng::Object* o = eng::createObject();
  auto* m = o->add<InterstitialAdvert>();
  state::InterstitialAdvert::mInstance = m;
  return *m;
}

void InterstitialAdvert::awake() {
  RequestInterstitial();
  eng::adService().initialize(unitId());
}

void InterstitialAdvert::ads() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void InterstitialAdvert::RequestInterstitial() {
  eng::AdService& service = eng::adService();
  interstitial = service.createInterstitial(unitId());
  eng::AdRequest request = service.buildRequest();
  if (interstitial) interstitial->load(request);
}

}  // namespace ads
