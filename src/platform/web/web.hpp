#pragma once
// The web backend: the game in a page, drawn with WebGL2 by the shared renderer, played with
// touch, mouse and keys (emscripten/html5.h), sounding through Web Audio (Emscripten's
// OpenAL), its settings in the browser's storage. main is the only caller.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/driver.hpp"
#include "platform/core/settings.hpp"

namespace web {

struct Hooks {
  // The run state after the last frame, as a line of the trace; the page's lanerunTrace().
  std::function<std::string()> traceLine;
  // Called once when the driver is finished (bad data found late): the loop stops after it.
  std::function<void()> finished;
};

// The settings store of the page: one JSON document under the key "lanerun.settings" of the
// browser's localStorage (kept per site), damaged documents kept aside beside it.
std::unique_ptr<eng::SettingsStore> browserSettings();

// Makes the WebGL2 context on the page's canvas, listens to its input and tells the page the
// game is ready; the first tap (the page's "toque para começar") starts the sound and the
// browser's frame loop, which drives d from then on. Returns at once; d must outlive the page.
// Throws std::runtime_error when the browser has no WebGL2.
void start(eng::FrameDriver& d, Hooks hooks);

}  // namespace web
