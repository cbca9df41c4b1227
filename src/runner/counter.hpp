#pragma once
// The item counter's words, which the level's counter and its result share: what the
// character collects, by character number 1..4.

namespace runner {

// "MANGAS: " for 1, "RIVOTRIL: " for 2, "LATINHAS: " for 3, "CELULAR: " for 4; null for any
// other number.
inline const char* itemPrefix(int personagem) {
  static const char* const kPrefix[] = {"MANGAS: ", "RIVOTRIL: ", "LATINHAS: ", "CELULAR: "};
  return personagem >= 1 && personagem <= 4 ? kPrefix[personagem - 1] : nullptr;
}

}  // namespace runner
