#pragma once
// The item counter's words, which the level's counter and its result share: what the
// character collects, by character number 1..4.

#include "state/catalogue.hpp"

namespace runner {

// "MANGAS: " for 1, "RIVOTRIL: " for 2, "LATINHAS: " for 3, "CELULAR: " for 4; null for any
// other number.
inline const char* itemPrefix(int personagem) {
  static const char* const kPrefix[catalogue::kCharacters] = {"MANGAS: ", "RIVOTRIL: ", "LATINHAS: ", "CELULAR: "};
  return catalogue::isCharacter(personagem) ? kPrefix[personagem - 1] : nullptr;
}

}  // namespace runner
