// The configuration: a whole file, and its first line as a --config-set KEY=VALUE. Refusal is
// a DataError; anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/config.hpp"
#include "platform/core/datafile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    game::parseConfig(text, "config.json");
  } catch (const eng::DataError&) {
  }
  const std::string line = text.substr(0, text.find('\n'));
  if (auto eq = line.find('='); eq != std::string::npos) {
    try {
      game::Config c;
      game::overrideConfig(c, line.substr(0, eq), line.substr(eq + 1), "--config-set");
    } catch (const eng::DataError&) {
    }
  }
  return 0;
}
