// A replay script: parsed, then its events queued into an engine frame by frame (keys,
// pointer presses and drags, clicks by path, advert closes) for the first frames it names.
// Refusal is the parser's runtime_error; anything else is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/replay.hpp"

namespace {
// Frames played per input: enough for presses, drags and releases to meet.
constexpr uint64_t kFramesPlayed = 240;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ReplayScript script;
  try {
    script = eng::ReplayScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  } catch (const std::runtime_error&) {
    return 0;
  }
  eng::registerEngineComponents();
  eng::Engine e;
  eng::Object* canvas = e.scene().create("Canvas");
  canvas->add<eng::UIRect>();
  eng::Object* button = e.scene().create("botao", canvas);
  button->add<eng::UIRect>();
  button->add<eng::Image>();
  button->add<eng::Button>();
  for (uint64_t f = 0; f <= std::min(script.lastFrame(), kFramesPlayed); ++f) {
    script.feed(e);
    e.frame(1.0f / 60);
  }
  return 0;
}
