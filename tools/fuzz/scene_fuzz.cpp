// A scene document as the loader reads one from data/: parsed by the data-file reader, then
// built over the game's own data (its templates, districts and clip libraries can be
// included), with every class of the game registered. Refusal is a DataError; anything else
// (a crash, a sanitizer report, a hang, memory past the limit) is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/register.hpp"
#include "platform/core/datafile.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (game::registerAll(), true);
  (void)registered;
  // Behaviours may ask for the engine while a scene is built; the files read stay cached.
  static eng::Engine engine;
  static eng::SceneLoader loader(LANERUN_FUZZ_DATA);
  try {
    const auto doc = eng::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    loader.build("fuzz", doc, "fuzz.json", nlohmann::json::object(), 0);
  } catch (const eng::DataError&) {
  }
  return 0;
}
