// A level table: parsed by the data-file reader, every row checked, and the variables of each
// row's level scene made. Refusal is a DataError; anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/levels.hpp"
#include "platform/core/datafile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto table = eng::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "levels.json");
    for (const game::Level& l : game::parseLevelTable(table, "levels.json")) game::levelVars(l);
  } catch (const eng::DataError&) {
  }
  return 0;
}
