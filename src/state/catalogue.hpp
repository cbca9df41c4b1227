#pragma once
// Every scene name the game loads: the fixed screens, the per-character ending families and
// the level scenes (level number, then the character number as the last character).

#include <optional>
#include <set>
#include <string>

#include "state/keys.hpp"

namespace catalogue {

inline constexpr int kLevels = 12;
// The characters as stored (keys.hpp): 1 negao, 2 doida, 3 biba, 4 malaco.
inline constexpr int kCharacters = keys::kLastCharacter - keys::kFirstCharacter + 1;
// Whether n names one of the characters; every other number selects nothing.
inline constexpr bool isCharacter(int n) { return n >= keys::kFirstCharacter && n <= keys::kLastCharacter; }

// "slogan", "aviso", "inicio", "inicioINTRO", "selectPERSON", "selectFASE", "final6", "final7".
const std::set<std::string>& fixedNames();
// "final2_1" ... "final5_4".
const std::set<std::string>& familyNames();
// "fase01_1" ... "fase12_4".
std::string levelScene(int level, int character);
const std::set<std::string>& all();
bool contains(const std::string& name);

struct LevelScene {
  int level;
  int character;
};
std::optional<LevelScene> parseLevelScene(const std::string& name);

// The member of a family ("final3") for the stored character, testing 1, 2, 3 and 4 one by
// one; empty for any other value.
std::string familyMember(const std::string& family, int personagem);

}  // namespace catalogue
