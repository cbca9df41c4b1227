#pragma once
// data/rules.json, the numbers and names the content pipeline (tools/content/) reads instead
// of copying them: every rule number of state/rules.hpp by owner and name ("obstaculoALTO":
// {"reach": 1.3}), the autoplayer's margins that its route check models (bot/margins.hpp) and
// the object names of state/names.hpp. Each number is written as the shortest decimal that
// reads back as the same number of its own type. `lanerun --print-rules` prints it.

#include <string>

namespace game {

std::string rulesDocument();

}  // namespace game
