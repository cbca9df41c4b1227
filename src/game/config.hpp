#pragma once
// The game's configuration (data/config.json, --config, --config-set): the advert unit, the
// advert load delay and the main menu's links.

#include <cstddef>
#include <map>
#include <string>

namespace game {

struct Config {
  std::string adUnitId;
  bool adsEnabled = true;
  double adLoadDelay = 2.0;                  // seconds of real time; negative: a load never completes
  std::map<std::string, std::string> links;  // "autor1", "autor2", "estudio"
};

// The configuration file's largest size: the game's is a few hundred bytes.
inline constexpr size_t kMaxConfigBytes = 64 * 1024;
// An advert that takes longer than this to load is one that never does ("never").
inline constexpr double kMaxAdLoadDelay = 3600;

// Reads the configuration file (JSON). A malformed advert unit identifier turns adverts off
// (said on stderr); any other bad value, unknown key or key given twice is an eng::DataError
// naming the file.
Config loadConfig(const std::string& path);
Config parseConfig(const std::string& text, const std::string& file);
// Applies one configuration value; where names its origin in messages (the file, or
// "--config-set").
void overrideConfig(Config& c, const std::string& key, const std::string& value, const std::string& where);

}  // namespace game
