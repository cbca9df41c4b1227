/*
 * Gives each random purpose its own generator state, eases a position toward a target, screens
 * link and advert unit strings, and imitates full-screen adverts with a timer. The functions for
 * smoothing and string checks keep nothing between calls. The advert part shares one record per
 * interstitial: load() starts it and lists it with the service, tick() counts it down, and show()
 * uses it up and raises the service's overlay. The service lists these records weakly, while
 * interstitials refer back to the service, so it must outlive them.
 */
#include "services.hpp"

#include <cctype>

namespace eng {

// splitmix64 seeding (the k-th purpose's stream starts from the seed's k-th splitmix64 output,
// the street's from the first, as the single generator did) and xorshift64* per stream: small,
// fast and the same everywhere.
void Random::seed(uint64_t s) {
  for (int k = 0; k < kDrawPurposes; ++k) {
    uint64_t z = s + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(k + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    // The low bit is forced on because xorshift maps zero to zero: a stream seeded with 0 would
    // return 0 forever.
    state_[k] = (z ^ (z >> 31)) | 1;
  }
}

uint64_t Random::next(Draw purpose) {
  uint64_t& state = state_[static_cast<int>(purpose)];
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  // The product is only the returned value; the stored state stays unmultiplied, which the next
  // step relies on.
  return state * 0x2545F4914F6CDD1DULL;
}

int Random::range(Draw purpose, int low, int high) {
  if (high <= low) return low;
  // Widened before subtracting, since the full int range gives a span of 4294967295, which would
  // overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  // Rejection keeps the draw uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 10 the limit ends in 610 and UINT64_MAX in 615, so the top six values are drawn
  // again; kept, they would favour remainders 0 to 5. One call may therefore advance the stream
  // more than once.
  uint64_t r;
  do r = next(purpose);
  while (r >= limit);
  return static_cast<int>(low + static_cast<int64_t>(r % span));
}

// The caller must keep velocity between frames, as it is both read and updated here.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  float T = smoothTime < 0.0001f ? 0.0001f : smoothTime;
  float omega = 2.0f / T;
  float x = omega * dt;
  // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368. With dt = 0 it is 1, and position
  // and velocity stay unchanged.
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 c = current - target;
  glm::vec3 t = (velocity + omega * c) * dt;
  velocity = (velocity - omega * t) * k;
  glm::vec3 out = target + (c + t) * k;
  // Never overshoot: if the step passed the target, stop on it.
  if (glm::dot(target - current, out - target) > 0) {
    out = target;
    velocity = glm::vec3(0);
  }
  return out;
}

bool validAdUnitId(const std::string& id) {
  static const std::string prefix = "ca-app-pub-";
  // 11 + 16 + 1 + 10 = 38. Checking the length first keeps every index below in range.
  if (id.size() != prefix.size() + 16 + 1 + 10) return false;
  if (id.compare(0, prefix.size(), prefix) != 0) return false;
  size_t i = prefix.size();
  for (size_t n = 0; n < 16; ++n, ++i)
    if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  if (id[i++] != '/') return false;
  for (size_t n = 0; n < 10; ++n, ++i)
    if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  return true;
}

bool isWebLink(std::string_view url) {
  if (url.size() > kMaxLinkLength) return false;
  size_t at;
  if (url.rfind("https://", 0) == 0)
    at = 8;
  else if (url.rfind("http://", 0) == 0)
    at = 7;
  else
    return false;
  auto alnum = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
  };
  // The host: dot-separated labels, none empty, none starting or ending with a hyphen.
  const size_t hostStart = at;
  size_t labelStart = at;
  for (; at < url.size() && url[at] != ':' && url[at] != '/' && url[at] != '?' && url[at] != '#'; ++at) {
    const char c = url[at];
    if (c == '.') {
      // Refuses "a..b", where the second dot sits on the label's start, and "a-.b".
      if (at == labelStart || url[at - 1] == '-') return false;
      labelStart = at + 1;
    } else if (c == '-') {
      if (at == labelStart) return false;
    } else if (!alnum(c)) {
      return false;  // a user ("@"), a space, a quote, ...
    }
  }
  if (at == hostStart || at == labelStart || url[at - 1] == '-') return false;
  if (at < url.size() && url[at] == ':') {
    size_t digits = 0;
    unsigned port = 0;
    for (++at; at < url.size() && std::isdigit(static_cast<unsigned char>(url[at])); ++at, ++digits)
      port = port * 10 + static_cast<unsigned>(url[at] - '0');
    // A long digit run may wrap the unsigned port, but the digit count still refuses it.
    if (digits == 0 || digits > 5 || port == 0 || port > 65535) return false;
  }
  if (at < url.size() && url[at] != '/' && url[at] != '?' && url[at] != '#') return false;
  // Path, query and fragment: unreserved and delimiter characters, and %XX escapes. The quote
  // is left out although addresses allow it, as are spaces and anything a shell or a browser's
  // command line could read as more than one argument.
  static const std::string_view allowed = "-._~!$&()*+,;=:@/?#";
  for (; at < url.size(); ++at) {
    const char c = url[at];
    if (c == '%') {
      if (at + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[at + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(url[at + 2])))
        return false;
      // Skips the two hex digits; the loop's own increment then passes the second one.
      at += 2;
    } else if (!alnum(c) && allowed.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool isPlaceholderLink(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  // With no delimiter the length comes out huge and substr cuts it to the end of the text.
  std::string host(url.substr(scheme + 3, url.find_first_of(":/?#", scheme + 3) - (scheme + 3)));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto is = [&](std::string_view name) {
    // The dot test accepts "shop.example.com" but not "myexample.com".
    return host == name ||
           (host.size() > name.size() && host.compare(host.size() - name.size(), name.size(), name) == 0 &&
            host[host.size() - name.size() - 1] == '.');
  };
  for (std::string_view name : {"example.com", "example.net", "example.org", "example", "test", "invalid", "localhost"})
    if (is(name)) return true;
  return false;
}

class OfflineInterstitial : public Interstitial {
 public:
  explicit OfflineInterstitial(OfflineAdService& s)
      : service_(s), state_(std::make_shared<OfflineAdService::Pending>()) {}
  void load(const AdRequest&) override {
    if (state_->loading || state_->loaded) return;
    state_->loading = true;
    state_->remaining = service_.loadDelay_;
    if (state_->remaining == 0) state_->loaded = true;
    service_.pending_.push_back(state_);
  }
  bool isLoaded() const override { return state_->loaded; }
  void show() override {
    if (!state_->loaded) return;
    state_->loaded = false;  // shown once
    service_.overlay_ = true;
    ++service_.shown_;
  }

 private:
  OfflineAdService& service_;
  // Sole lasting owner of the record: once the interstitial is destroyed, tick() finds the weak
  // entry expired and drops it.
  std::shared_ptr<OfflineAdService::Pending> state_;
};

void OfflineAdService::initialize(const std::string&) { ++initCount_; }

std::unique_ptr<Interstitial> OfflineAdService::createInterstitial(const std::string&) {
  ++created_;
  return std::make_unique<OfflineInterstitial>(*this);
}

void OfflineAdService::tick(double realDelta) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto p = it->lock();
    if (!p) {
      it = pending_.erase(it);
      continue;
    }
    // A negative delay must be excluded here, or its negative remaining time would count as
    // finished on the first tick. With a delay of 0.5 and ticks of 0.2, a first load completes on
    // the third.
    if (p->loading && !p->loaded && loadDelay_ >= 0) {
      p->remaining -= realDelta;
      if (p->remaining <= 0) {
        p->loaded = true;
        p->loading = false;
      }
    }
    ++it;
  }
}

}  // namespace eng
