/*
 * Stands in for the engine's advert service in tests. Creating, loading, showing and initialising
 * append to one log, so a test can check their order across objects, while polls are only counted.
 * Adverts write through a reference to their service and must not outlive it.
 */
#pragma once
// An advertising service that records what the game asks of it; a load completes after a
// given number of "is loaded" polls.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/services.hpp"

namespace ads_test {

class FakeAdService : public eng::AdService {
 public:
  explicit FakeAdService(int pollsToLoad) : pollsToLoad_(pollsToLoad) {}

  class Advert : public eng::Interstitial {
   public:
    explicit Advert(FakeAdService& s) : s_(s) {}
    void load(const eng::AdRequest&) override {
      s_.log.push_back("load");
      loading_ = true;
    }
    bool isLoaded() const override {
      ++s_.polls;
      // With pollsToLoad 2, the third poll after load is the first to succeed; polls before load
      // or after show do not advance polled_.
      if (loading_ && !shown_ && ++polled_ > s_.pollsToLoad_) return true;
      return false;
    }
    void show() override {
      s_.log.push_back("show");
      shown_ = true;
      ++s_.shown;
    }

   private:
    FakeAdService& s_;
    bool loading_ = false, shown_ = false;
    mutable int polled_ = 0;
  };

  void initialize(const std::string& unitId) override { log.push_back("initialize " + unitId); }
  std::unique_ptr<eng::Interstitial> createInterstitial(const std::string& unitId) override {
    log.push_back("create " + unitId);
    ++created;
    return std::make_unique<Advert>(*this);
  }

  std::vector<std::string> log;
  mutable int polls = 0;
  int shown = 0, created = 0;

 private:
  int pollsToLoad_;
};

}  // namespace ads_test
