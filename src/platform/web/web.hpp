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

// The game a page plays: its driver (which must outlive the page) and what the page asks of it.
struct Game {
  eng::FrameDriver* driver = nullptr;
  Hooks hooks;
};

// Starts the page and returns at once; the start goes on a task at a time, so that the page
// keeps answering: make() builds the game, then the page makes the WebGL2 context on its
// canvas, listens to its input, has the first scene's pictures painted and tells the page the
// game is ready; the first tap (the page's "toque para começar") starts the sound and the
// browser's frame loop, which drives the game from then on. What make() or the start throws
// (bad options or data, a browser without WebGL2) is printed as the game's one line and the
// page shows it.
void start(std::function<Game()> make);

}  // namespace web
