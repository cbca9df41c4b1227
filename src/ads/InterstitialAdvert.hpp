#pragma once
// The advert manager: made on first use in a scene, it asks the advertising service for one
// interstitial and shows it once it has loaded.

#include <memory>

#include "platform/core/behaviour.hpp"
#include "platform/core/services.hpp"

namespace ads {

class InterstitialAdvert : public eng::Behaviour {
 public:
  InterstitialAdvert() = default;
  // A copy makes its own request when it is attached; it never shares the original's advert.
  InterstitialAdvert(const InterstitialAdvert& o) : eng::Behaviour(o) {}

  // The scene's manager, made (with its request) when there is none yet.
  static InterstitialAdvert& manager();

  // Creation routine: request an advert, then initialise the service.
  void awake() override;
  // Shows the advert if, and only if, it has finished loading.
  void ads();

 private:
  void RequestInterstitial();
  std::unique_ptr<eng::Interstitial> interstitial;
};

}  // namespace ads
