#pragma once
// The game's content: which data file builds which scene of the catalogue, the level table
// and the configuration.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

namespace game {

// Registers the engine's components and every behaviour class of the game by name.
void registerAll();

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

class Content {
 public:
  explicit Content(std::string dataDir);
  // Builds a catalogue scene; throws eng::DataError for bad data.
  std::unique_ptr<eng::Scene> build(const std::string& name, uint64_t eligibleFrame);
  // The level table, read and checked whole the first time it is asked for.
  const std::vector<Level>& levels();
  // Level buttons per row of the level select's grid.
  static constexpr int kLevelColumns = 4;
  eng::SceneLoader& loader() { return loader_; }
  // Installs the builder and the catalogue in an engine.
  void attach(eng::Engine& e);

 private:
  std::unique_ptr<eng::Scene> buildLevelSelect(uint64_t eligibleFrame);
  eng::SceneLoader loader_;
  std::vector<Level> levels_;
  bool levelsRead_ = false;
};

}  // namespace game
