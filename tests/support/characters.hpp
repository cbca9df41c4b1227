#pragma once
// Cases run once per character are named by the character ("Characters/X.Y/negao"), not by
// its stored number.

#include <gtest/gtest.h>

#include <string>

#include "state/catalogue.hpp"
#include "state/keys.hpp"

namespace testing_support {

inline std::string characterCaseName(const ::testing::TestParamInfo<int>& i) {
  static const char* const names[catalogue::kCharacters] = {"negao", "doida", "biba", "malaco"};
  const int n = i.param - keys::kFirstCharacter;
  return n >= 0 && n < catalogue::kCharacters ? names[n] : "personagem" + std::to_string(i.param);
}

}  // namespace testing_support
