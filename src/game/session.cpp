#include "game/session.hpp"

#include <cstdlib>
#include <stdexcept>

#include "art/pictures.hpp"
#include "state/state.hpp"

namespace game {

namespace {
bool isInteger(const std::string& v) {
  if (v.empty()) return false;
  size_t i = (v[0] == '-' || v[0] == '+') ? 1 : 0;
  if (i == v.size() || v.size() - i > 10) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  long long n = std::stoll(v);
  return n >= INT32_MIN && n <= INT32_MAX;
}
}  // namespace

std::string contentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  if (const char* d = std::getenv("LANERUN_DATA"); d && *d) return d;
  return LANERUN_DATA_DIR;
}

std::string settingsPath(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir + "/settings.db";
  // The XDG rules hold a relative path there invalid, to be ignored: it would put the store
  // wherever the game happened to be started.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/lanerun/settings.db";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/lanerun/settings.db";
  return "lanerun-settings.db";
}

Session::Session(const Options& o, std::unique_ptr<eng::SettingsStore> store) {
  registerAll();
  std::string dir = contentDir(o);
  config_ = loadConfig(o.config.empty() ? dir + "/config.json" : o.config);
  for (auto& [k, v] : o.configSets) overrideConfig(config_, k, v, "--config-set");

  engine_ = std::make_unique<eng::Engine>();
  content_ = std::make_unique<Content>(dir);
  content_->attach(*engine_);
  // With a malformed unit identifier adverts are off: loads never complete.
  engine_->setAdService(std::make_unique<eng::OfflineAdService>(config_.adsEnabled ? config_.adLoadDelay : -1.0));
  engine_->setAdvertPictures({art::kAdvertCard, art::kAdvertClose});
  engine_->setConfig("ad_unit_id", config_.adUnitId);
  engine_->setConfig("ads_enabled", config_.adsEnabled ? "1" : "0");
  for (auto& [k, v] : config_.links) engine_->setConfig("links." + k, v);
  if (o.seed) engine_->random().seed(*o.seed);
  if (store) {
    engine_->settings().open(std::move(store));
  } else {
#ifdef LANERUN_HAS_SQLITE
    engine_->settings().open(settingsPath(o));
#else
    throw std::invalid_argument("this build keeps no settings file: its backend gives the settings store");
#endif
  }
  for (auto& [k, v] : o.sets) {
    if (isInteger(v))
      engine_->settings().setInt(k, static_cast<int>(std::stoll(v)));
    else
      engine_->settings().setString(k, v);
  }
}

Session::~Session() {
  if (engine_) engine_->settings().flush();
}

void Session::start(const std::string& scene) {
  if (!engine_->inCatalogue(scene)) throw std::invalid_argument("unknown scene \"" + scene + "\"");
  engine_->loadSceneNow(scene);
}

}  // namespace game
