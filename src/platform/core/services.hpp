#pragma once
// Small platform services: the random draw, smoothing, external links and adverts.

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What a draw is for. Each purpose draws from its own stream, derived from the run's seed, so
// that how often one purpose draws (the runner's variants every few seconds of play, a storm's
// flashes) never shifts what another draws: the same seed lays the same street at any frame
// rate, whatever else happened between two segments.
enum class Draw { Street, Droppers, Running, Lights, Snake, Other };
inline constexpr int kDrawPurposes = static_cast<int>(Draw::Other) + 1;

// The process-wide generator: one stream per purpose; integer draws in [low, high). Our own
// algorithm (not the standard library's distributions) so that a seed plays the same on every
// platform.
class Random {
 public:
  Random() { seed(kDefaultSeed); }
  // Starts every stream again from s.
  void seed(uint64_t s);
  int range(Draw purpose, int low, int high);  // high excluded; returns low when high <= low
  uint64_t next(Draw purpose);

 private:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
  std::array<uint64_t, kDrawPurposes> state_{};
};

// Critically damped smoothing of a position toward a target (smooth damp), no speed limit.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

// Whether url is a web address a browser may be handed: "http://" or "https://", a host
// (names of letters, digits and hyphens, or an IPv4 address), an optional port, then only the
// characters an address may carry, escapes as %XX. No user before the host, no spaces, quotes,
// backslashes, control characters or bytes past ASCII, at most kMaxLinkLength long.
inline constexpr size_t kMaxLinkLength = 2048;
bool isWebLink(std::string_view url);

// Whether a web address stands in for one not known yet: its host is one of the names kept
// for examples and tests (example.com, example.net, example.org, and the top-level names
// .example, .test, .invalid, .localhost; subdomains too). Such a page does not exist.
bool isPlaceholderLink(std::string_view url);

// Opens external links; only http(s) URLs that come from the configuration are opened.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// --- adverts

struct AdRequest {};  // empty: no targeting, no extras

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(const std::string& unitId) = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
  virtual AdRequest buildRequest() { return {}; }
  // Advances loads by real time; called by the engine every frame.
  virtual void tick(double /*realDelta*/) {}
  // A full-screen advert is over the game.
  virtual bool overlayOpen() const { return false; }
  virtual void closeOverlay() {}
};

// The desktop and headless service: a load completes after a configured delay of real time
// (negative: never), show opens a full-screen overlay until the player closes it.
class OfflineAdService : public AdService {
 public:
  explicit OfflineAdService(double loadDelay) : loadDelay_(loadDelay) {}
  void initialize(const std::string& unitId) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
  void tick(double realDelta) override;
  bool overlayOpen() const override { return overlay_; }
  void closeOverlay() override { overlay_ = false; }

  int initializeCount() const { return initCount_; }
  int shownCount() const { return shown_; }
  int createdCount() const { return created_; }

  struct Pending {
    double remaining;
    bool loaded = false;
    bool loading = false;
  };

 private:
  friend class OfflineInterstitial;
  double loadDelay_;
  bool overlay_ = false;
  int initCount_ = 0, shown_ = 0, created_ = 0;
  std::vector<std::weak_ptr<Pending>> pending_;
};

// Checks the shape of an interstitial unit identifier: the service's fixed prefix,
// a 16-digit publisher number, a slash and a 10-digit unit number (38 characters).
bool validAdUnitId(const std::string& id);

}  // namespace eng
