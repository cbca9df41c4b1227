#pragma once
// The level table (data/levels.json): the one place that says, per level, its number, its key
// (the district's name, also its stored-progress key), the district page that builds its
// street, the levels it depends on, its lanes, its target and its kind. The level scenes and
// the level select are both composed from it, so they cannot disagree.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

enum class LevelKind {
  Plain,       // an ordinary level
  Chase,       // the snake's body behind the runner
  FinalChase,  // a final level: no slide or jump, the snake behind, won into the final3 ending
  Last,        // the last level: its target starts the finale
};

struct Level {
  int number = 0;
  std::string key;
  std::string district;           // the page districts/<district>.json; empty: none yet
  std::vector<std::string> deps;  // keys of up to three levels to win first
  int lanes = 2;                  // 2 or 3
  int target = 0;                 // items to collect
  LevelKind kind = LevelKind::Plain;
  nlohmann::json vars;  // further variables of the level scene, written in the row
  // "levels.json: level 2, AUGUSTO MONTENEGRO", for messages.
  std::string where;
};

// Reads and checks every row; throws eng::DataError naming the file, the level and the field.
std::vector<Level> parseLevelTable(const nlohmann::json& table, const std::string& file);

// The variables a level scene gets from its row (the template's vars give the rest).
nlohmann::json levelVars(const Level& l);

}  // namespace game
