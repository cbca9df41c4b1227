#include "game/session.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "game/content.hpp"
#include "game/register.hpp"
#include "platform/core/datafile.hpp"

#include "state/keys.hpp"
#include "state/state.hpp"

namespace game {

namespace {
Config gConfig;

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

const Config& currentConfig() { return gConfig; }

ContentSearch contentSearch() {
#ifdef __EMSCRIPTEN__
  // The page's download packs the data at one place.
  return {"", "", "", LANERUN_DATA_DIR};
#else
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return {ec ? std::string() : exe.string(), LANERUN_DATA_FROM_BIN, LANERUN_BUILD_DIR, LANERUN_DATA_DIR};
#endif
}

std::string contentDir(const Options& o, const ContentSearch& search) {
  namespace fs = std::filesystem;
  if (!o.contentDir.empty()) return o.contentDir;
  if (const char* d = std::getenv("LANERUN_DATA"); d && *d) return d;
  std::string looked;
  auto found = [&](const fs::path& dir, const char* what) {
    std::error_code ec;
    looked += (looked.empty() ? "" : ", ") + dir.lexically_normal().string() + " (" + what + ")";
    return fs::is_directory(dir, ec);
  };
  if (search.exe.empty()) {
    // A binary that cannot tell where it is (the browser's) has only the folder it was built with.
    if (found(search.sourceData, "the build's data folder")) return search.sourceData;
  } else {
    fs::path bin = fs::path(search.exe).parent_path();
    fs::path beside = (bin / search.besideExe).lexically_normal();
    if (!search.besideExe.empty() && found(beside, "beside the binary")) return beside.string();
    // The source tree serves only a binary that has not left the build folder it was made in,
    // never an installed one that happens to be on the machine that built it.
    std::error_code ec;
    fs::path rel = fs::weakly_canonical(bin, ec).lexically_relative(fs::weakly_canonical(search.buildDir, ec));
    bool inBuild = !search.buildDir.empty() && !rel.empty() && *rel.begin() != "..";
    if (inBuild && found(search.sourceData, "the source tree")) return search.sourceData;
  }
  throw eng::DataError("no game data found (looked in " + (looked.empty() ? std::string("no folder") : looked) +
                       "); give its folder with --content DIR");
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
  gConfig = config_;

  engine_ = std::make_unique<eng::Engine>();
  content_ = std::make_unique<Content>(dir);
  content_->attach(*engine_);
  // With a malformed unit identifier adverts are off: loads never complete.
  engine_->setAdService(std::make_unique<eng::OfflineAdService>(config_.adsEnabled ? config_.adLoadDelay : -1.0));
  engine_->setConfig("ad_unit_id", config_.adUnitId);
  engine_->setConfig("ads_enabled", config_.adsEnabled ? "1" : "0");
  for (auto& [k, v] : config_.links) engine_->setConfig("links." + k, v);
  if (o.seed) engine_->random().seed(*o.seed);
  // A level's stored result never goes down, whichever copy of the game writes it. A level
  // table that cannot be read is reported by the first scene that needs it, not here.
  eng::SettingKeys levelKeys;
  try {
    for (const Level& l : content_->levels()) levelKeys.insert(l.key);
  } catch (const eng::DataError&) {
  }
  engine_->settings().keepRaised(std::move(levelKeys), keys::kNeverOpened, keys::kOpen);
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
  if (engine_) engine_->settings().flushBeforeExit();
}

void Session::start(const std::string& scene) {
  if (!engine_->inCatalogue(scene)) throw std::invalid_argument("unknown scene \"" + scene + "\"");
  engine_->loadSceneNow(scene);
}

}  // namespace game
