#pragma once
// The game's content: which data file builds which scene of the catalogue, and the level
// table.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

namespace game {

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
