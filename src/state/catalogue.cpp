/*
 * Builds the sets of scene names once, on first use, and answers later lookups from them. The full
 * set joins the fixed, family and level names, and contains() tests against it. Level names are
 * formatted in one place, which the parser calls again to check its own result.
 */
#include "state/catalogue.hpp"

#include <cstdio>

namespace catalogue {

const std::set<std::string>& fixedNames() {
  static const std::set<std::string> names = {"slogan",       "aviso",      "inicio", "inicioINTRO",
                                              "selectPERSON", "selectFASE", "final6", "final7"};
  return names;
}

const std::set<std::string>& familyNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> s;
    for (const char* f : {"final2", "final3", "final4", "final5"})
      for (int c = 1; c <= kCharacters; ++c) s.insert(std::string(f) + "_" + std::to_string(c));
    return s;
  }();
  return names;
}

std::string levelScene(int level, int character) {
  // Holds any two ints: 4 + 11 + 1 + 11 characters and the terminator make 28.
  char buf[32];
  std::snprintf(buf, sizeof buf, "fase%02d_%d", level, character);
  return buf;
}

const std::set<std::string>& all() {
  static const std::set<std::string> names = [] {
    std::set<std::string> s = fixedNames();
    s.insert(familyNames().begin(), familyNames().end());
    for (int l = 1; l <= kLevels; ++l)
      for (int c = 1; c <= kCharacters; ++c) s.insert(levelScene(l, c));
    return s;
  }();
  return names;
}

bool contains(const std::string& name) { return all().count(name) > 0; }

std::optional<LevelScene> parseLevelScene(const std::string& name) {
  int level = 0, character = 0;
  char tail = 0;
  // The %c catches trailing text, so exactly two conversions means nothing follows the character
  // digit.
  if (name.size() != 8 || std::sscanf(name.c_str(), "fase%2d_%1d%c", &level, &character, &tail) != 2) return {};
  if (level < 1 || level > kLevels || character < 1 || character > kCharacters) return {};
  // %2d also skips blanks, so "fase 7_2" scans as 7 and 2; formatting those gives "fase07_2",
  // which differs, and the name is refused.
  if (levelScene(level, character) != name) return {};
  return LevelScene{level, character};
}

std::string familyMember(const std::string& family, int personagem) {
  if (personagem == 1) return family + "_1";
  if (personagem == 2) return family + "_2";
  if (personagem == 3) return family + "_3";
  if (personagem == 4) return family + "_4";
  return {};
}

}  // namespace catalogue
